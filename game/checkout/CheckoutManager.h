#pragma once
// Every checkout of the store, and the customers waiting, in arrival order, for any checkout to
// take them.
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class Checkout;
class Customer;

class CheckoutManager : public tw::Singleton<CheckoutManager> {
 public:
  // Among the open checkouts with a free place, one drawn at random; none when there is none.
  Checkout* GetAvailableCheckout() const;
  // The first min(max(amount, 0), waiting) waiting customers, taken off the list.
  std::vector<Customer*> GetAwaitingCustomer(int amount);
  void AddAwaitingCustomer(Customer* customer);
  void RemoveAwaitingCustomer(Customer* customer);
  int AwaitingCount() const;

  void AddCheckout(Checkout* checkout);
  void RemoveCheckout(Checkout* checkout);
  const std::vector<Checkout*>& Checkouts() const { return m_Checkouts; }

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void OnDayFinished();

  std::vector<tw::Handle<Customer>> m_CustomersAwaiting;
  std::vector<Checkout*> m_Checkouts;
};

}  // namespace tillwick
