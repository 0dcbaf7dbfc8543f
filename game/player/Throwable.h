#pragma once
// What makes a carried object throwable: the push it gets when the player throws it, forward
// along the view and up. Without one the holder keeps the object in the hands.
#include "engine/runtime/GameObject.h"

namespace tw {
class Rigidbody;
}

namespace tillwick {

class Throwable : public tw::Component {
 public:
  float m_ForceForwards = 6.0f;
  float m_ForceUpwards = 2.0f;
  // The object's body; the one on the same object when not set.
  tw::Rigidbody* m_Rigidbody = nullptr;

  // An impulse of direction x m_ForceForwards + up x m_ForceUpwards.
  void Throw(tw::Vec3 direction);

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
