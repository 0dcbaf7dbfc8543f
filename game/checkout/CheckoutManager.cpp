/*
 * Keeps the store's checkouts as plain pointers and its waiting customers as world handles. A
 * handle whose customer is gone reads null, so such entries are dropped or skipped, while a
 * checkout stays listed until RemoveCheckout takes it off. When the day finishes, the waiting list
 * and every checkout's queue are emptied together.
 */
#include "game/checkout/CheckoutManager.h"

#include <algorithm>

#include "engine/runtime/Random.h"
#include "game/checkout/Checkout.h"
#include "game/customers/Customer.h"
#include "game/days/DayCycleManager.h"

namespace tillwick {

void CheckoutManager::Start() {
  if (DayCycleManager* day = DayCycleManager::Instance())
    day->OnDayFinished.Add(this, &CheckoutManager::OnDayFinished, DayFinishedOrder::CHECKOUTS_CLEAR);
}

void CheckoutManager::OnDayFinished() {
  m_CustomersAwaiting.clear();
  for (Checkout* checkout : m_Checkouts) checkout->ClearQueue();
}

Checkout* CheckoutManager::GetAvailableCheckout() const {
  std::vector<Checkout*> open;
  for (Checkout* c : m_Checkouts)
    if (!c->Full() && c->CurrentState() != Checkout::State::CLOSED && c->CurrentState() != Checkout::State::PLACING)
      open.push_back(c);
  if (open.empty()) return nullptr;
  return open[size_t(tw::Random::Index(int(open.size())))];
}

std::vector<Customer*> CheckoutManager::GetAwaitingCustomer(int amount) {
  std::vector<Customer*> out;
  // Customers that are gone go first, so the amount is filled with living ones: asked for 5 with 3
  // alive it gives 3, asked for -1 it gives none.
  std::erase_if(m_CustomersAwaiting, [](const tw::Handle<Customer>& c) { return !c.Get(); });
  int n = std::min(std::max(amount, 0), int(m_CustomersAwaiting.size()));
  for (int i = 0; i < n; ++i) out.push_back(m_CustomersAwaiting[size_t(i)].Get());
  m_CustomersAwaiting.erase(m_CustomersAwaiting.begin(), m_CustomersAwaiting.begin() + n);
  return out;
}

void CheckoutManager::AddAwaitingCustomer(Customer* customer) {
  // Taking the customer off first keeps each one listed once; adding a waiting customer again
  // moves them to the back.
  RemoveAwaitingCustomer(customer);
  m_CustomersAwaiting.push_back(tw::Handle<Customer>::InWorld(customer));
}

void CheckoutManager::RemoveAwaitingCustomer(Customer* customer) {
  std::erase_if(m_CustomersAwaiting, [customer](const tw::Handle<Customer>& c) { return !c.Get() || c.Get() == customer; });
}

int CheckoutManager::AwaitingCount() const {
  // Counts past the gone customers instead of erasing them, as this method is const.
  return int(std::count_if(m_CustomersAwaiting.begin(), m_CustomersAwaiting.end(), [](const auto& c) { return c.Get() != nullptr; }));
}

void CheckoutManager::AddCheckout(Checkout* checkout) {
  if (std::find(m_Checkouts.begin(), m_Checkouts.end(), checkout) == m_Checkouts.end()) m_Checkouts.push_back(checkout);
}

void CheckoutManager::RemoveCheckout(Checkout* checkout) { std::erase(m_Checkouts, checkout); }

}  // namespace tillwick
