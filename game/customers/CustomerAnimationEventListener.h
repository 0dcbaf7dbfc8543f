#pragma once
// Hands the pick-up clip's events to the customer: the unit goes into the hand, into the bag,
// and the clip is over.
#include "engine/animation/Animator.h"
#include "engine/runtime/GameObject.h"

namespace tillwick {

class Customer;

class CustomerAnimationEventListener : public tw::Component, public tw::IAnimationEventReceiver {
 public:
  Customer* m_Customer = nullptr;  // found on the object or above it when not set

  void OnAnimationEvent(const std::string& name) override;

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
