#pragma once
// The player's side of a checkout, as far as customers hear of it: a checkout boxed up, or closed
// or moved, sends its queue elsewhere.
#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class Checkout;

class CheckoutInteraction : public tw::Singleton<CheckoutInteraction> {
 public:
  tw::Event<Checkout*> onCheckoutClosed;
  tw::Event<Checkout*> onCheckoutBoxed;

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
