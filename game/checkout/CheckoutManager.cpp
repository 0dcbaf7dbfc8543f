#include "game/checkout/CheckoutManager.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "game/checkout/Cashier.h"
#include "game/checkout/Checkout.h"
#include "game/core/FurnitureSO.h"
#include "game/customers/Customer.h"
#include "game/core/IDManager.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "game/furniture/FurnitureGenerator.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/staff/EmployeeManager.h"

namespace tillwick {

void CheckoutManager::Awake() {
  if (SaveManager* save = SaveManager::Instance()) m_CheckoutDatas = &save->Progression.CheckoutDatas;
}

void CheckoutManager::OnEnable() {
  if (DayCycleManager* day = DayCycleManager::Instance(); day && !m_SubscribedToDay) {
    day->OnDayFinished.Add(this, &CheckoutManager::OnDayFinished, DayFinishedOrder::CHECKOUTS_CLEAR);
    day->OnDisabled.Add(this, &CheckoutManager::UnsubscribeFromDay);
    m_SubscribedToDay = true;
  }
}

void CheckoutManager::OnDisable() { UnsubscribeFromDay(); }

void CheckoutManager::UnsubscribeFromDay() {
  if (!m_SubscribedToDay) return;
  m_SubscribedToDay = false;
  if (DayCycleManager* day = DayCycleManager::Instance()) {
    day->OnDayFinished.RemoveAll(this);
    day->OnDisabled.RemoveAll(this);
  }
}

void CheckoutManager::Start() {
  OnEnable();
  SetupCheckouts();
}

// The customers still waiting leave the world with the day; none of them is ever called again.
void CheckoutManager::OnDayFinished() { m_CustomersAwaiting.clear(); }

Checkout* CheckoutManager::Spawn(int furnitureID, tw::Vec3 position, tw::Quat rotation) {
  FurnitureGenerator* generator = FurnitureGenerator::Instance();
  tw::GameObject* o = generator ? generator->SpawnFurniture(furnitureID, position, rotation, &GetTransform()) : nullptr;
  Checkout* checkout = o ? o->GetComponent<Checkout>() : nullptr;
  if (o && !checkout)
    if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(o);
  return checkout;
}

void CheckoutManager::Hook(Checkout* checkout) {
  if (FurniturePlacingMode* placing = checkout->PlacingMode()) placing->SubscribeToMovingFurnitureInteraction();
}

// Once per scene: boxing up the last checkout must not bring the scene's default back.
void CheckoutManager::SetupCheckouts() {
  if (m_SetUp) return;
  m_SetUp = true;
  m_TempCheckouts.clear();
  for (tw::Transform* child : GetTransform().Children())
    if (Checkout* c = child->GetGameObject()->GetComponent<Checkout>()) m_TempCheckouts.push_back(c);
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  Records& records = *m_CheckoutDatas;
  if (!records.empty()) {
    for (Checkout* c : m_TempCheckouts)
      if (pool) pool->Return(c->GetGameObject());
    IDManager* ids = IDManager::Instance();
    for (const auto& data : Records(records)) {
      if (!data) continue;
      // An older save did not name the model: the catalogue's first checkout.
      if (data->FurnitureID == -1 && ids)
        for (const auto& f : ids->GetCatalogue()->Furnitures)
          if (dynamic_cast<const CheckoutSO*>(f.get())) {
            data->FurnitureID = f->ID;
            break;
          }
      Checkout* checkout = Spawn(data->FurnitureID, data->Transform.Position, data->Transform.Rotation);
      if (!checkout) {
        // Kept as it is in the save: a later version of the catalogue may know it again.
        tw::Log::Error("Can't spawn the checkout with furniture id: " + std::to_string(data->FurnitureID));
        continue;
      }
      checkout->SetData(data);
      Hook(checkout);
      m_Checkouts.push_back(checkout);
    }
  } else {
    for (Checkout* scene : m_TempCheckouts) {
      tw::Vec3 p = scene->GetTransform().Position();
      tw::Quat r = scene->GetTransform().Rotation();
      int id = scene->ID();
      if (pool) pool->Return(scene->GetGameObject());
      Checkout* checkout = Spawn(id, p, r);
      if (!checkout) {
        tw::Log::Error("Can't spawn the checkout with furniture id: " + std::to_string(id));
        continue;
      }
      m_Checkouts.push_back(checkout);
      records.push_back(checkout->Data());
      Hook(checkout);
    }
  }
  m_TempCheckouts.clear();
}

Checkout* CheckoutManager::GetAvailableCheckout() {
  std::vector<Checkout*> free;
  for (Checkout* c : m_Checkouts) {
    Checkout::State s = c->CurrentState();
    if (!c->Full() && s != Checkout::State::CLOSED && s != Checkout::State::PLACING && !c->Despawning()) free.push_back(c);
  }
  if (free.empty()) return nullptr;
  return free[tw::Random::Index(int(free.size()))];
}

// Customers gone from the world (pooled at the day's end, or sent home) are never handed out.
std::vector<Customer*> CheckoutManager::GetAwaitingCustomer(int amount) {
  std::erase_if(m_CustomersAwaiting, [](const tw::Handle<Customer>& c) { return !c.Get(); });
  int n = std::min(std::max(amount, 0), int(m_CustomersAwaiting.size()));
  std::vector<Customer*> out;
  for (int i = 0; i < n; ++i) out.push_back(m_CustomersAwaiting[size_t(i)].Get());
  m_CustomersAwaiting.erase(m_CustomersAwaiting.begin(), m_CustomersAwaiting.begin() + n);
  return out;
}

void CheckoutManager::AddAwaitingCustomer(Customer* customer) {
  if (!customer) return;
  RemoveAwaitingCustomer(customer);
  m_CustomersAwaiting.push_back(tw::Handle<Customer>::InWorld(customer));
}

void CheckoutManager::RemoveAwaitingCustomer(Customer* customer) {
  std::erase_if(m_CustomersAwaiting, [customer](const tw::Handle<Customer>& c) { return !c.Get() || c.Get() == customer; });
}

std::vector<Customer*> CheckoutManager::AwaitingCustomers() const {
  std::vector<Customer*> out;
  for (const auto& c : m_CustomersAwaiting)
    if (Customer* customer = c.Get()) out.push_back(customer);
  return out;
}

void CheckoutManager::AddCheckout(Checkout* checkout) {
  if (!checkout) return;
  if (std::find(m_Checkouts.begin(), m_Checkouts.end(), checkout) == m_Checkouts.end()) {
    checkout->GetTransform().SetParent(&GetTransform(), true);
    m_Checkouts.push_back(checkout);
    Hook(checkout);
  }
  Records& records = *m_CheckoutDatas;
  const auto& data = checkout->Data();
  if (std::find(records.begin(), records.end(), data) == records.end()) records.push_back(data);
}

void CheckoutManager::RemoveCheckout(Checkout* checkout) {
  if (!checkout) return;
  m_Checkouts.erase(std::remove(m_Checkouts.begin(), m_Checkouts.end(), checkout), m_Checkouts.end());
  Records& records = *m_CheckoutDatas;
  const auto& data = checkout->Data();
  records.erase(std::remove(records.begin(), records.end(), data), records.end());
}

bool CheckoutManager::HasAvailableCashierSlot(int totalCashierCount) const {
  return int(m_Checkouts.size()) >= totalCashierCount;
}

Checkout* CheckoutManager::GetAvailableCheckoutForEmployee() const {
  for (Checkout* c : m_Checkouts)
    if (!c->HasCashier() && c->CurrentState() != Checkout::State::PLACING && !c->Despawning()) return c;
  return nullptr;
}

void CheckoutManager::AddOrMoveCashier(Cashier* cashier) {
  Checkout* checkout = GetAvailableCheckoutForEmployee();
  if (!checkout) {
    // Nowhere to sit: back to the pool (the roster keeps the hire).
    if (cashier)
      if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(cashier->GetGameObject());
    return;
  }
  if (!cashier) {
    EmployeeManager* staff = EmployeeManager::Instance();
    cashier = staff ? staff->GetAvailableCashier() : nullptr;
    if (!cashier) return;
  }
  checkout->AddCashier(cashier);
}

void CheckoutManager::RemoveCashier(Cashier* cashier) {
  if (!cashier) return;
  for (Checkout* c : m_Checkouts)
    if (c->CashierID() == cashier->CashierID) {
      c->RemoveCashier();
      return;
    }
}

void CheckoutManager::CheckoutCompleted() {
  if (SaveManager* save = SaveManager::Instance()) ++save->Progression.CompletedCheckoutCount;
  onCheckoutCompleted.Invoke();
}

}  // namespace tillwick
