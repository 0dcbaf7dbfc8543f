#pragma once
// On every car: takes a collider from the car collider manager while the car is in the street
// near the player (anywhere when there is no player), keeps it on the car after every frame's
// updates, and gives it back when the car moves away or goes.
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"

namespace tw {
class Collider;
class FieldReader;
}  // namespace tw

namespace tillwick {

class Car;

class CarSpawnListener : public tw::Component {
 public:
  // The car's box (full size, its bottom at the car's origin); zero keeps the template's size.
  tw::Vec3 m_ColliderSize{};

  tw::Collider* Collider() const { return m_Collider.Get(); }
  // Metres beyond the car's half diagonal within which the car holds its collider: more than
  // the player's radius and what the player and a car cover in a few frames.
  static constexpr float kFollowReach = 1.5f;

  void Configure(tw::FieldReader& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool NearThePlayer();
  void Take();
  void GiveBack();
  void Follow();
  tw::Handle<tw::Collider> m_Collider;
  Car* m_Car = nullptr;  // on the same object, found once
};

}  // namespace tillwick
