#pragma once
// Keeps the street's many walkers and cars cheap: one out of the camera's view is not drawn and
// its limbs are not posed, and a walker some way off has boxes for its round limbs (a few pixels
// wide, nobody tells them apart). Worked out after the camera has moved, each frame.
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"

namespace tw {
class FieldReader;
class HumanoidPoser;
class ShapeRenderer;
}  // namespace tw

namespace tillwick {

class CrowdDetail : public tw::Component {
 public:
  enum class Level { FULL, SIMPLE, HIDDEN };

  float m_Radius = 1.0f;         // how far the object's shapes reach from its origin
  float m_SimpleBeyond = 0.0f;   // metres from the camera past which it turns to boxes; 0 never

  // Half the angle of the view cone counted as in view: wide enough for the widest phone screen
  // and a quick turn of the head.
  static constexpr float kViewHalfAngle = 70.0f;
  // Anything this close counts as in view whatever the direction.
  static constexpr float kAlwaysNear = 3.0f;
  // Metres of give at the simple distance, so a walker does not flicker across it.
  static constexpr float kHysteresis = 2.0f;

  Level Current() const { return m_Level; }
  // The level for an object at `position` with the camera at `eye` looking along `forward`.
  static Level LevelFor(tw::Vec3 eye, tw::Vec3 forward, tw::Vec3 position, float radius, float simpleBeyond,
                        Level now);

  void Configure(tw::FieldReader& fields);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Part {
    tw::Handle<tw::ShapeRenderer> Shape;
    int Kind;
    tw::Vec3 Size;
    bool Visible;
  };
  void Apply(Level level);

  std::vector<Part> m_Parts;
  tw::Handle<tw::HumanoidPoser> m_Poser;
  Level m_Level = Level::FULL;
};

}  // namespace tillwick
