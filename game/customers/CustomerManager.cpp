/*
 * Runs a routine that spawns a customer, sends it to the store door and waits out an interval
 * before the next. The store's opening starts it, and the first full hour at or after the latest
 * time stops it; from then on a full hour brings a single customer only if the store has no money.
 * Handles to tracked customers are kept until the day finishes, when those still in the world are
 * despawned. Separately, CreateShoppingList draws products from three pools in the shares the
 * current strategy sets, and keeps its working figures in members for later reading.
 */
#include "game/customers/CustomerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/core/MoneyManager.h"
#include "game/core/Onboarding.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerGenerator.h"
#include "game/customers/CustomerSpawnSettingManager.h"
#include "game/customers/CustomerStrategiesManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreStatus.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/stock/InventoryManager.h"

namespace tillwick {

void CustomerManager::Configure(tw::FieldReader& f) {
  f.Read("m_StoreDoor", m_StoreDoor);
  f.Read("m_LatestTimeToSpawnCustomer", m_LatestTimeToSpawnCustomer);
  f.Read("m_AM", m_AM);
  f.ReadComponent("m_SpawnSetting", m_SpawnSetting);
  if (m_LatestTimeToSpawnCustomer < 0 || m_LatestTimeToSpawnCustomer > 12)
    f.Fail("m_LatestTimeToSpawnCustomer", "must be an hour of the 12-hour clock, 0 to 12");
}

void CustomerManager::Start() {
  if (StoreStatus* status = StoreStatus::Instance()) status->onStoreStatusChaned.Add(this, &CustomerManager::onStoreStatusChaned);
  if (DayCycleManager* day = DayCycleManager::Instance()) {
    day->OnFullHour.Add(this, &CustomerManager::OnFullHour);
    day->OnDayFinished.Add(this, &CustomerManager::OnDayFinished, DayFinishedOrder::CUSTOMERS_CLEAR);
    day->OnDisabled.Add(this, &CustomerManager::OnDisabled);
  }
}

void CustomerManager::OnDestroy() {
  if (StoreStatus* status = StoreStatus::Instance()) status->onStoreStatusChaned.RemoveAll(this);
  // Shares the unsubscribing with the day cycle's own OnDisabled event, so whichever comes first
  // removes the handlers. The instance is checked there because the day cycle may already be gone.
  OnDisabled();
}

void CustomerManager::OnDisabled() {
  if (DayCycleManager* day = DayCycleManager::Instance()) {
    day->OnFullHour.Remove(this, &CustomerManager::OnFullHour);
    day->OnDayFinished.Remove(this, &CustomerManager::OnDayFinished);
    day->OnDisabled.Remove(this, &CustomerManager::OnDisabled);
  }
}

CustomerSpawnSettingManager* CustomerManager::SpawnSetting() const {
  return m_SpawnSetting ? m_SpawnSetting : CustomerSpawnSettingManager::Instance();
}

// ---- Switching the routine ----

void CustomerManager::SetCanSpawnCustomer(bool value) {
  m_SpawnCustomer = value;
  if (!value) {
    StopAllRoutines();
    // A stopped routine has no next customer; -1 is the value SecondsToNextSpawn reads as none.
    m_NextSpawnAt = -1;
    return;
  }
  // The running check keeps a second true from starting a parallel loop, which would spawn
  // customers twice as often. When it is too late, the flag is still set but no routine starts.
  if (!TooLateToSpawnCustomers() && !m_Generation.IsRunning()) m_Generation = StartRoutine(CustomerGeneration());
}

bool CustomerManager::TooLateToSpawnCustomers() const {
  DayCycleManager* day = DayCycleManager::Instance();
  // With the defaults, 7 and not AM, this turns true at 7 PM. Without a day cycle it is never too
  // late.
  return day && day->IsAtOrAfter(m_LatestTimeToSpawnCustomer % 12, m_AM);
}

// A tutorial that is done or skipped lets the store's opening start the customers.
bool CustomerManager::TutorialAllowsSpawning() {
  const IOnboarding* onboarding = IOnboarding::Current();
  return !onboarding || onboarding->Completed() || onboarding->Skipped();
}

tw::Routine CustomerManager::CustomerGeneration() {
  while (true) {
    // Spawns before waiting, so the first customer comes as soon as the routine starts.
    SpawnCustomer();
    CustomerSpawnSettingManager* setting = SpawnSetting();
    float wait = setting ? setting->GetCustomerSpawningTime() : 0;
    // Noted before the wait begins, so the time left can be worked out while the routine is
    // suspended.
    m_NextSpawnAt = tw::Time::GameTime() + wait;
    // With no interval to wait for, the loop still holds while the time scale is 0, so a paused
    // game brings no further customers.
    if (wait > 0)
      co_await tw::WaitForSeconds(wait);
    else
      co_await tw::WaitUntil([] { return tw::Time::TimeScale() > 0; });
  }
}

float CustomerManager::SecondsToNextSpawn() const {
  if (!m_Generation.IsRunning() || m_NextSpawnAt < 0) return -1;
  return float(std::max(0.0, m_NextSpawnAt - tw::Time::GameTime()));
}

// ---- Handlers ----

void CustomerManager::onStoreStatusChaned(bool open) {
  // Acts on opening only; a closing notice leaves the routine as it is. The flag check skips the
  // call if spawning is already switched on.
  if (open && !m_SpawnCustomer && TutorialAllowsSpawning() && !TooLateToSpawnCustomers()) SetCanSpawnCustomer(true);
}

// The clock can raise the same hour twice at closing (the hour's carry, then closing itself):
// one rescue customer per clock hour.
void CustomerManager::OnFullHour() {
  if (!TooLateToSpawnCustomers()) return;
  // Stops the regular routine first; the rescue customer below is spawned directly and does not
  // need it.
  SetCanSpawnCustomer(false);
  MoneyManager* money = MoneyManager::Instance();
  DayCycleManager* day = DayCycleManager::Instance();
  if (!money || money->Money() > 0 || !day) return;
  // Gives each clock hour its own number across days: 9 PM on day 3 is 3 * 24 + 9 + 12 = 93. The
  // remainder turns 12 into 0, so 12 AM counts as hour 0 and 12 PM as hour 12.
  int hour = day->CurrentDay() * 24 + day->CurrentHour() % 12 + (day->AM() ? 0 : 12);
  if (hour == m_LastRescueHour) return;
  m_LastRescueHour = hour;
  SpawnCustomer();
}

void CustomerManager::OnDayFinished() {
  CustomerGenerator* generator = CustomerGenerator::Instance();
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  for (const tw::Handle<Customer>& handle : m_ActiveCustomers) {
    Customer* customer = handle.Get();
    if (!customer || !generator) continue;
    // Customers that walked off have already returned themselves to the pool, so only those still
    // in the world are despawned; this keeps an object from being returned twice.
    if (!pool || pool->IsInWorld(customer->GetGameObject())) generator->DeSpawn(customer);
  }
  m_ActiveCustomers.clear();
}

int CustomerManager::CustomersInWorld() const {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  int n = 0;
  for (const tw::Handle<Customer>& handle : m_ActiveCustomers)
    if (Customer* c = handle.Get(); c && (pool ? pool->IsInWorld(c->GetGameObject()) : c->GetGameObject()->ActiveSelf())) ++n;
  return n;
}

// ---- Spawning ----

Customer* CustomerManager::SpawnCustomer() {
  CustomerGenerator* generator = CustomerGenerator::Instance();
  Customer* customer = generator ? generator->Spawn() : nullptr;
  if (!customer) return nullptr;
  // Without a door set, the customer's goal is the spot where it already stands.
  customer->GoToStore(m_StoreDoor ? m_StoreDoor->Position() : customer->GetTransform().Position());
  m_ActiveCustomers.emplace_back(customer);
  return customer;
}

Customer* CustomerManager::SpawnCustomer(tw::Vec3 position) {
  CustomerGenerator* generator = CustomerGenerator::Instance();
  Customer* customer = generator ? generator->Spawn(position) : nullptr;
  if (!customer) return nullptr;
  customer->GoToStore(m_StoreDoor ? m_StoreDoor->Position() : position);
  return customer;
}

// ---- Shopping lists ----

std::vector<int> CustomerManager::GetRandomProducts(const std::vector<int>& pool, int amount) {
  std::vector<int> result;
  // Needed before the cast below: a negative amount would become a huge size_t and draw the whole
  // pool.
  if (amount < 1) return result;
  std::vector<int> left = pool;
  // Asking for more than the pool holds gives all of it: 5 from {4, 7, 9} returns those three in
  // random order.
  size_t n = std::min(size_t(amount), left.size());
  result.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    size_t index = size_t(tw::Random::Index(int(left.size())));
    result.push_back(left[index]);
    // Each drawn entry leaves the copy, so it cannot be drawn again. An ID listed twice in the
    // pool can still come up twice.
    left.erase(left.begin() + std::ptrdiff_t(index));
  }
  return result;
}

ItemQuantity CustomerManager::CreateShoppingList() {
  CustomerStrategiesManager* strategies = CustomerStrategiesManager::Instance();
  m_CurrentStrategy = strategies ? strategies->CurrentStrategy() : nullptr;
  static const std::vector<int> none;
  InventoryManager* inventory = InventoryManager::Instance();
  ProductLicenseManager* licenses = ProductLicenseManager::Instance();
  // A missing manager counts as an empty pool, so the list is drawn from whatever pools remain.
  return CreateShoppingList(m_CurrentStrategy, inventory ? inventory->DisplayedProducts() : none,
                            licenses ? licenses->UnlockedProducts() : none,
                            licenses ? licenses->ProductsExpectedByLevel() : none);
}

ItemQuantity CustomerManager::CreateShoppingList(std::shared_ptr<const CustomerStrategySO> strategy,
                                                 const std::vector<int>& displayed, const std::vector<int>& unlocked,
                                                 const std::vector<int>& expected) {
  m_CurrentStrategy = std::move(strategy);
  // These members outlive the call, so the last list's products and counts must go before a new
  // one is built.
  m_ProductsToBuy.clear();
  m_ShoppingList.Products.Clear();
  m_ShoppingList.ProductPrice.Clear();
  m_TotalProductCount_ToBuy = 0;
  m_ProductCount_ToBePickedFrom_DisplayedProducts = m_ProductCount_ToBePickedFrom_UnlockedProducts =
      m_ProductCount_ToBePickedFrom_ExpectedProducts = 0;
  // No strategy gives an empty list, with all the counts already back at 0.
  if (!m_CurrentStrategy) return ItemQuantity();
  const CustomerStrategySO& s = *m_CurrentStrategy;
  const int total = tw::Random::RangeInclusive(1, s.MaxProductVariantsCountToBuy);
  m_TotalProductCount_ToBuy = total;
  // Single precision, as the shares have always been worked out: the shelves' share rounds up.
  m_ProductCount_ToBePickedFrom_DisplayedProducts = int(std::ceil(s.DisplayedProductsRate * float(total) / 100.0f));
  // The other two shares round down. With rates of 60, 30 and 10 and a total of 4, the shares are
  // 3 (from 2.4), 1 (from 1.2) and 0 (from 0.4).
  m_ProductCount_ToBePickedFrom_UnlockedProducts = int(std::floor(s.UnlockedProductsRate * float(total) / 100.0f));
  m_ProductCount_ToBePickedFrom_ExpectedProducts = int(std::floor(s.ExpectedProductsRate * float(total) / 100.0f));

  // An ID drawn from two pools counts once.
  auto add = [this](const std::vector<int>& ids) {
    for (int id : ids)
      if (std::find(m_ProductsToBuy.begin(), m_ProductsToBuy.end(), id) == m_ProductsToBuy.end()) m_ProductsToBuy.push_back(id);
  };
  // A duplicate is dropped and not drawn again, and a short pool gives fewer IDs, so the list can
  // end up with fewer products than the total drawn above.
  add(GetRandomProducts(displayed, m_ProductCount_ToBePickedFrom_DisplayedProducts));
  add(GetRandomProducts(unlocked, m_ProductCount_ToBePickedFrom_UnlockedProducts));
  add(GetRandomProducts(expected, m_ProductCount_ToBePickedFrom_ExpectedProducts));
  // Each product gets its own random number of units, at least 1. ProductPrice stays empty here.
  for (int id : m_ProductsToBuy) m_ShoppingList.Products[id] = tw::Random::RangeInclusive(1, s.MaxProductCountToBuy);
  return ItemQuantity(m_ShoppingList);
}

}  // namespace tillwick
