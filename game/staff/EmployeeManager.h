#pragma once
// The staff roster as the checkouts ask it: a free cashier to seat, and dismissing one. Until
// cashiers can be hired the roster is empty and answers none.
#include "engine/runtime/Singleton.h"

namespace tillwick {

class Cashier;

class EmployeeManager : public tw::Singleton<EmployeeManager> {
 public:
  // A hired cashier not seated at any checkout; none while nobody is hired.
  Cashier* GetAvailableCashier() { return nullptr; }
  // Sends a cashier home: nobody is hired yet, so there is nobody to send.
  void DespawnCashier(int cashierID) { (void)cashierID; }

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
