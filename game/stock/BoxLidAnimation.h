#pragma once
// The lid of a product box: four flaps hinged at the top edges that swing out ("Open") or fold
// back in ("Close") over a short clip, and that can be posed at either clip's end at once (a box
// loaded open, a box reset for the pool). The flaps' authored rotations are the closed pose.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"

namespace tw {
class FieldReader;
class Transform;
}  // namespace tw

namespace tillwick {

class BoxLidAnimation : public tw::Component {
 public:
  static constexpr const char* kOpen = "Open";
  static constexpr const char* kClose = "Close";

  struct Flap {
    tw::Transform* Hinge = nullptr;
    tw::Vec3 OpenAngles{};  // local Euler degrees added to the closed pose when open
  };
  std::vector<Flap> m_Flaps;
  float m_Duration = 0.5f;

  void Configure(tw::FieldReader& f);

  // Plays "Open" or "Close" from where the flaps stand; false for any other clip name.
  bool Play(const std::string& clip);
  // Poses the flaps at the end of the clip, stopping a clip in play.
  void Sample(const std::string& clip);
  // The clip last played or posed ("Close" until anything else).
  const std::string& Clip() const { return m_Clip; }
  bool IsPlaying() const;

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  tw::Quat Target(size_t flap, bool open) const;
  void Stop();

  std::vector<tw::Quat> m_Closed;
  std::string m_Clip = kClose;
};

}  // namespace tillwick
