#pragma once
// A checkout counter as the customers see it: its state, its queue of standing places (head
// first) and the customers in them, and the cart the head customer hands over. Joining or
// leaving the queue moves everyone behind up a place and lets the checkout manager send waiting
// customers to the places that came free.
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"
#include "game/core/SaveDataCommon.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class Customer;

class Checkout : public tw::Component {
 public:
  enum class State {
    IDLE = 0,
    SCANNING = 1,
    CUSTOMER_HANDING_CASH = 2,
    CUSTOMER_HANDING_CARD = 3,
    PAYMENT_CREDIT_CARD = 4,
    PLACING = 5,
    PAYMENT_CASH = 6,
    CASHIER = 7,
    CLOSED = 8,
  };

  // The queue's standing places, the head first (facing the counter).
  std::vector<tw::Transform*> m_QueuePlaces;

  void Subscribe(Customer* customer);
  void Unsubscribe(Customer* customer);
  // The head customer hands over (a copy of) its cart.
  void StartCheckout(const ItemQuantity& shoppingCart);

  State CurrentState() const { return m_State; }
  void ChangeState(State state) { m_State = state; }
  bool Full() const { return int(Customers().size()) >= int(m_QueuePlaces.size()); }
  bool InInteraction() const { return m_InInteraction; }
  void SetInInteraction(bool value) { m_InInteraction = value; }
  bool HasCashier() const { return m_HasCashier; }
  // The customers in the queue, the head first (pooled ones have left it).
  std::vector<Customer*> Customers() const;
  const ItemQuantity& CurrentShoppingCart() const { return m_CurrentShoppingCart; }
  // Everyone leaves the queue (the day's end).
  void ClearQueue();

  void Configure(tw::FieldReader& fields);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void MoveQueueUp();
  TransformData Place(size_t index) const;

  std::vector<tw::Handle<Customer>> m_Customers;
  ItemQuantity m_CurrentShoppingCart;
  State m_State = State::IDLE;
  bool m_InInteraction = false;
  bool m_HasCashier = false;
};

}  // namespace tillwick
