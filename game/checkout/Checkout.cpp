/*
 * Keeps the customers of one checkout lined up on its queue places. The line is stored as handles;
 * joining or leaving first resolves them to live pointers, edits that list and stores it again, so
 * customers that are gone drop out on the way. When someone leaves, the rest are sent to their new
 * places and the manager's waiting customers join through Subscribe.
 */
#include "game/checkout/Checkout.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "game/checkout/CheckoutManager.h"
#include "game/customers/Customer.h"

namespace tillwick {

void Checkout::Configure(tw::FieldReader& f) {
  std::vector<tw::GameObject*> places;
  f.Read("m_QueuePlaces", places);
  m_QueuePlaces.clear();
  for (tw::GameObject* p : places) m_QueuePlaces.push_back(&p->GetTransform());
  if (m_QueuePlaces.empty()) f.Fail("m_QueuePlaces", "needs at least one queue place");
}

// The manager may wake after the checkouts of the scene: each joins at its start as well.
void Checkout::OnEnable() {
  if (CheckoutManager* manager = CheckoutManager::Instance()) manager->AddCheckout(this);
}

// If the manager was already up at OnEnable, it is handed the same checkout a second time here, so
// AddCheckout has to cope with a repeat.
void Checkout::Start() { OnEnable(); }

void Checkout::OnDisable() {
  if (CheckoutManager* manager = CheckoutManager::Instance()) manager->RemoveCheckout(this);
}

std::vector<Customer*> Checkout::Customers() const {
  std::vector<Customer*> out;
  for (const auto& c : m_Customers)
    if (Customer* customer = c.Get()) out.push_back(customer);
  return out;
}

TransformData Checkout::Place(size_t index) const {
  if (m_QueuePlaces.empty()) return TransformData(GetTransform().Position(), GetTransform().Rotation());
  // An index past the end shares the last place: with 3 places, index 4 gives place 2.
  const tw::Transform* t = m_QueuePlaces[std::min(index, m_QueuePlaces.size() - 1)];
  return TransformData(t->Position(), t->Rotation());
}

void Checkout::Subscribe(Customer* customer) {
  if (!customer) return;
  std::vector<Customer*> now = Customers();
  if (std::find(now.begin(), now.end(), customer) != now.end()) return;
  m_Customers = {};
  for (Customer* c : now) m_Customers.push_back(tw::Handle<Customer>::InWorld(c));
  m_Customers.push_back(tw::Handle<Customer>::InWorld(customer));
  // The list was taken before the newcomer was added, so its size is the newcomer's index: with
  // two in line it gets place 2, and only an empty line makes it the head.
  customer->MoveCheckoutPosition(this, Place(now.size()), now.empty());
}

void Checkout::Unsubscribe(Customer* customer) {
  std::vector<Customer*> now = Customers();
  auto it = std::find(now.begin(), now.end(), customer);
  if (it == now.end()) return;
  const bool head = it == now.begin();
  now.erase(it);
  m_Customers.clear();
  for (Customer* c : now) m_Customers.push_back(tw::Handle<Customer>::InWorld(c));
  if (head) {
    // The cart belongs to the head customer, so it goes only when the head leaves. CLOSED, PLACING
    // and CASHIER outlast a customer and are kept.
    m_CurrentShoppingCart = ItemQuantity();
    if (m_State != State::CLOSED && m_State != State::PLACING && m_State != State::CASHIER) m_State = State::IDLE;
  }
  MoveQueueUp();
}

// Everyone takes the place one up, and waiting customers fill the places that came free.
void Checkout::MoveQueueUp() {
  std::vector<Customer*> now = Customers();
  for (size_t i = 0; i < now.size(); ++i) now[i]->MoveCheckoutPosition(this, Place(i), i == 0);
  if (m_State == State::CLOSED || m_State == State::PLACING) return;
  if (CheckoutManager* manager = CheckoutManager::Instance())
    for (Customer* waiting : manager->GetAwaitingCustomer(int(m_QueuePlaces.size()) - int(now.size()))) Subscribe(waiting);
}

void Checkout::StartCheckout(const ItemQuantity& shoppingCart) {
  m_CurrentShoppingCart = shoppingCart;
  if (m_State != State::PLACING && m_State != State::CASHIER) m_State = State::SCANNING;
}

// Unlike Unsubscribe, this sends no customer a new position and lets no waiting ones in.
void Checkout::ClearQueue() {
  m_Customers.clear();
  m_CurrentShoppingCart = ItemQuantity();
  if (m_State != State::CLOSED && m_State != State::PLACING && m_State != State::CASHIER) m_State = State::IDLE;
}

}  // namespace tillwick
