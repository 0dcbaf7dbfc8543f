#pragma once
// A hired cashier as a checkout sees it: who it is. Its behaviour at the counter comes with the
// staff's cashier routine.
#include "engine/runtime/GameObject.h"

namespace tillwick {

class Cashier : public tw::Component {
 public:
  int CashierID = -1;

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
