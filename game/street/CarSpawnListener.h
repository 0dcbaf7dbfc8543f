#pragma once
// On every car: takes a collider from the car collider manager while the car is in the street,
// keeps it on the car after every frame's updates while the car is near the player (or the
// collider is), and gives it back when the car goes.
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"

namespace tw {
class Collider;
class FieldReader;
}  // namespace tw

namespace tillwick {

class CarSpawnListener : public tw::Component {
 public:
  // The car's box (full size, its bottom at the car's origin); zero keeps the template's size.
  tw::Vec3 m_ColliderSize{};

  tw::Collider* Collider() const { return m_Collider.Get(); }
  // Metres beyond the car's half diagonal within which the player has the collider keep to its
  // car each frame: far more than the player and a car cover in a few frames.
  static constexpr float kFollowReach = 3.0f;

  void Configure(tw::FieldReader& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Follow();
  tw::Handle<tw::Collider> m_Collider;
};

}  // namespace tillwick
