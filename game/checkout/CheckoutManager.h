#pragma once
// The store's checkouts: the counters standing under it, their records (the save game's own
// CheckoutDatas list), the customers waiting for any checkout, and the seating of cashiers. The
// counters are set up once per scene: a save brings its checkouts back where they stood, a new
// game records the scene's default checkout.
#include <memory>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataStock.h"

namespace tillwick {

class Cashier;
class Checkout;
class Customer;

class CheckoutManager : public tw::Singleton<CheckoutManager> {
 public:
  using Records = std::vector<std::shared_ptr<CheckoutData>>;

  // Raised after each checkout the player completes (cash or card).
  tw::Event<> onCheckoutCompleted;

  void SetupCheckouts();
  bool SetUp() const { return m_SetUp; }

  // A checkout that is open, not being moved and not full, at random among those; none when
  // every one is full, closed or moving.
  Checkout* GetAvailableCheckout();
  // The first min(amount, waiting) waiting customers in arrival order, taken off the list.
  std::vector<Customer*> GetAwaitingCustomer(int amount);
  void AddAwaitingCustomer(Customer* customer);
  void RemoveAwaitingCustomer(Customer* customer);
  // The waiting customers still in the world, in arrival order.
  std::vector<Customer*> AwaitingCustomers() const;
  int AwaitingCount() const { return int(AwaitingCustomers().size()); }

  void AddCheckout(Checkout* checkout);
  void RemoveCheckout(Checkout* checkout);
  const std::vector<Checkout*>& Checkouts() const { return m_Checkouts; }
  const Records& CheckoutDatas() const { return *m_CheckoutDatas; }

  bool HasAvailableCashierSlot(int totalCashierCount) const;
  Checkout* GetAvailableCheckoutForEmployee() const;
  void AddOrMoveCashier(Cashier* cashier);
  void RemoveCashier(Cashier* cashier);

  // The player completed a checkout: counted and announced.
  void CheckoutCompleted();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  Checkout* Spawn(int furnitureID, tw::Vec3 position, tw::Quat rotation);
  void Hook(Checkout* checkout);
  void OnDayFinished();
  void UnsubscribeFromDay();

  std::vector<tw::Handle<Customer>> m_CustomersAwaiting;
  std::vector<Checkout*> m_Checkouts;
  Records m_LocalDatas;  // without a save game
  Records* m_CheckoutDatas = &m_LocalDatas;
  std::vector<Checkout*> m_TempCheckouts;
  bool m_SetUp = false;
  bool m_SubscribedToDay = false;
};

}  // namespace tillwick
