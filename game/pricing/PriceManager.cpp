/*
 * Keeps the price lists and answers every price question from them. Awake points the five list
 * pointers at the save's container, and Start hooks the market move to the new day. Lookups fall
 * back from a specific entry to the market cost, which is filled in on demand. A day's move goes
 * from TryChangingBasePrices through MoveCurrentCost to ChangeCurrentCostTowards, which records
 * the old cost, changes the entry and lists it, before one event announces all the moved products.
 */
#include "game/pricing/PriceManager.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Rounding.h"
#include "game/core/IDManager.h"
#include "game/core/Onboarding.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "game/growth/ProductLicenseManager.h"

namespace tillwick {

namespace {

using State = tillwick::PricingState;

// Scans in list order, skips null entries and returns the first match. The result points at the
// shared entry itself, so writing through it changes the list, and it stays valid when the vector
// grows.
Pricing* Find(const PriceManager::PricingList& list, int productID) {
  for (const auto& p : list)
    if (p && p->ProductID == productID) return p.get();
  return nullptr;
}

}  // namespace

// Pointing at the local container from the start means the list pointers are never null, even
// before Awake or without a save.
PriceManager::PriceManager() : m_LocalContainer(std::make_unique<PriceContainer>()) {
  m_CurrentCosts = &m_LocalContainer->Prices;
  m_PricesSetByPlayer = &m_LocalContainer->PricesSetByPlayer;
  m_AveragePrices = &m_LocalContainer->AverageCosts;
  m_DailyPriceChanges = &m_LocalContainer->DailyPriceChanges;
  m_PreviousPrices = &m_LocalContainer->PreviousPrices;
}

PriceManager::~PriceManager() = default;

void PriceManager::Configure(tw::FieldReader& f) {
  f.Read("m_MinDayToChangeBasePrice", m_MinDayToChangeBasePrice);
  f.Read("m_MaxDayToChangeBasePrice", m_MaxDayToChangeBasePrice);
  f.Read("m_DailyChanceToChangeBasePrice", m_DailyChanceToChangeBasePrice);
  f.Read("m_MaxNumberOfProductsPerDayToChangeBasePrice", m_MaxNumberOfProductsPerDayToChangeBasePrice);
  f.Read("m_NewPriceClampPercentage", m_NewPriceClampPercentage);
  // The range checks wait until all the values are read, because this one compares two fields.
  if (m_MaxDayToChangeBasePrice < m_MinDayToChangeBasePrice)
    f.Fail("m_MaxDayToChangeBasePrice", "must be at least m_MinDayToChangeBasePrice");
  if (m_DailyChanceToChangeBasePrice < 0 || m_DailyChanceToChangeBasePrice > 100)
    f.Fail("m_DailyChanceToChangeBasePrice", "must be a percentage from 0 to 100");
  if (m_MaxNumberOfProductsPerDayToChangeBasePrice < 0)
    f.Fail("m_MaxNumberOfProductsPerDayToChangeBasePrice", "must not be negative");
  if (m_NewPriceClampPercentage < 0) f.Fail("m_NewPriceClampPercentage", "must not be negative");
}

void PriceManager::Awake() {
  // The container's own lists are the live state, so each save writes the current prices. The
  // market costs are filled on first use (LoadCurrentCosts), once the licences are known.
  if (SaveManager* save = SaveManager::Instance()) {
    PriceContainer& c = save->Price;
    m_CurrentCosts = &c.Prices;
    m_PricesSetByPlayer = &c.PricesSetByPlayer;
    m_AveragePrices = &c.AverageCosts;
    m_DailyPriceChanges = &c.DailyPriceChanges;
    m_PreviousPrices = &c.PreviousPrices;
  }
  // The day's changes are the market-cost entries themselves; a save holds them as copies, so
  // they are joined up again with the entries they were read beside.
  for (auto& change : *m_DailyPriceChanges) {
    // Both product and price must match for a change to be joined to its cost entry. One whose
    // price differs from the current cost stays a separate copy.
    if (!change) continue;
    for (const auto& cost : *m_CurrentCosts)
      if (cost && cost->ProductID == change->ProductID && cost->Price == change->Price) {
        change = cost;
        break;
      }
  }
}

void PriceManager::Start() {
  if (DayCycleManager* day = DayCycleManager::Instance()) {
    day->OnStartedNewDay.Add(this, &PriceManager::TryChangingBasePrices, NewDayOrder::PRICE_CHANGES);
    day->OnDisabled.Add(this, &PriceManager::OnDayCycleDisabled);
    m_SubscribedToDay = true;
  }
}

void PriceManager::OnDayCycleDisabled() {
  // The flag makes a second call harmless and skips the removal when Start found no day cycle to
  // subscribe to.
  if (!m_SubscribedToDay) return;
  if (DayCycleManager* day = DayCycleManager::Instance()) {
    day->OnStartedNewDay.Remove(this, &PriceManager::TryChangingBasePrices);
    day->OnDisabled.Remove(this, &PriceManager::OnDayCycleDisabled);
  }
  m_SubscribedToDay = false;
}

// Listeners are told first, while they can still unhook themselves, and the lists are cleared
// afterwards. PriceChangeNotification drops its pointer to the manager in this callback.
void PriceManager::OnDisable() {
  onDisabled.Invoke();
  onPriceSet.Clear();
  onCostsChanged.Clear();
  onDisabled.Clear();
}

const ProductSO* PriceManager::FindProduct(int productID) {
  IDManager* ids = IDManager::Instance();
  if (!ids) return nullptr;
  for (const auto& p : ids->Products())
    if (p->ID == productID) return p.get();
  return nullptr;
}

void PriceManager::LoadCurrentCosts() {
  // Any existing entry stops the fill, so a partly filled list is completed one product at a time
  // by CurrentCost.
  if (!m_CurrentCosts->empty()) return;
  // Every product of the game, in licence order; one entry each even where licences share one.
  std::vector<int> all;
  if (ProductLicenseManager* licences = ProductLicenseManager::Instance())
    all = licences->AllPoducts();
  else if (IDManager* ids = IDManager::Instance())
    for (const auto& p : ids->Products()) all.push_back(p->ID);
  for (int id : all) {
    if (Find(*m_CurrentCosts, id)) continue;
    if (const ProductSO* product = FindProduct(id)) m_CurrentCosts->push_back(std::make_shared<Pricing>(id, product->BasePrice));
  }
}

Pricing* PriceManager::CostEntry(int productID) const { return Find(*m_CurrentCosts, productID); }

float PriceManager::CurrentCost(int productID) {
  // The full fill must come before the append below, since one appended entry would make the list
  // non-empty and LoadCurrentCosts would then do nothing.
  if (m_CurrentCosts->empty()) LoadCurrentCosts();
  if (Pricing* entry = CostEntry(productID)) return entry->Price;
  const ProductSO* product = FindProduct(productID);
  if (!product) {
    // A save, a cart or a caller naming a product the catalogue lacks: logged by the registry
    // (or here without one), and no entry is made for it.
    if (IDManager* ids = IDManager::Instance())
      ids->ProductSO(productID);
    else if (productID != -1)
      tw::Log::Error("PriceManager: no catalogue to find product " + std::to_string(productID) + " in");
    return 0;
  }
  m_CurrentCosts->push_back(std::make_shared<Pricing>(productID, product->BasePrice));
  return product->BasePrice;
}

Pricing* PriceManager::GetPriceSetByPlayer(int productID) const { return Find(*m_PricesSetByPlayer, productID); }

Pricing* PriceManager::GetAverageCost(int productID) const { return Find(*m_AveragePrices, productID); }

float PriceManager::SellingPrice(int productID) {
  if (Pricing* p = GetPriceSetByPlayer(productID)) return p->Price;
  return CurrentCost(productID);
}

float PriceManager::AverageCost(int productID) {
  if (Pricing* p = GetAverageCost(productID)) return p->Price;
  return CurrentCost(productID);
}

float PriceManager::PreviousCost(int productID) {
  if (Pricing* p = Find(*m_PreviousPrices, productID)) return p->Price;
  return SellingPrice(productID);
}

// With no recorded move and no player price, both sides are the same market cost, and the strict
// comparison gives false.
bool PriceManager::DidPriceIncreased(int productID) { return CurrentCost(productID) > PreviousCost(productID); }

// A cost of 4.00 sold at 5.00 gives 25. Selling below the market cost gives a negative rate.
float PriceManager::GetProfitRate(int productID) {
  float cost = CurrentCost(productID);
  if (cost <= 0) return 0;  // a free or unknown product has no mark-up to speak of
  return (SellingPrice(productID) - cost) * 100 / cost;
}

// A market cost of 2.50 with a rate of 10 gives 2.75. A product missing from the catalogue gets a
// rate of 0, so the result is just its rounded cost.
float PriceManager::OptimumPrice(int productID) {
  float c = CurrentCost(productID);
  const ProductSO* product = FindProduct(productID);
  float rate = product ? product->OptimumProfitRate : 0;
  return tw::RoundMoney(c + c * rate / 100);
}

float PriceManager::MaximumPrice(int productID) {
  float c = CurrentCost(productID);
  const ProductSO* product = FindProduct(productID);
  float rate = product ? product->MaxProfitRate : 0;
  return tw::RoundMoney(c + c * rate / 100);
}

// The tests run from the lowest bound up, and each bound belongs to the state above it. With an
// average of 2.00, an optimum of 2.75 and a maximum of 3.50, a price of 1.99 is LOSS, 2.00 is
// CHEAP, 2.75 is EXPENSIVE and 3.50 is MAXED. The average is tested first, so a price below it is
// LOSS even when it is above the maximum.
State PriceManager::PricingState(int productID) {
  float p = SellingPrice(productID);
  if (p < AverageCost(productID)) return State::LOSS;
  if (p < OptimumPrice(productID)) return State::CHEAP;
  if (p < MaximumPrice(productID)) return State::EXPENSIVE;
  return State::MAXED;
}

// The entry is stored before the event is raised, so listeners that ask for the selling price get
// the new one. Updating in place keeps one entry per product.
void PriceManager::PriceSet(const Pricing& pricing) {
  if (Pricing* existing = GetPriceSetByPlayer(pricing.ProductID))
    existing->Price = pricing.Price;
  else
    AddPricing(pricing);
  onPriceSet.Invoke(pricing.ProductID);
  IOnboarding* onboarding = IOnboarding::Current();
  if (onboarding && onboarding->Step() == IOnboarding::SetPrice) onboarding->NextStep(0, false);
}

// Appends a copy without looking for an existing entry; PriceSet makes that check first. Lookups
// return the first match, so a second entry for the same product would not be found by them.
void PriceManager::AddPricing(const Pricing& pricing) { m_PricesSetByPlayer->push_back(std::make_shared<Pricing>(pricing)); }

int PriceManager::UnitsOnDisplay(int) const {
  // The inventory (display shelves' units per product) is not in the game yet: until it is, a
  // purchase is weighed against no units on display.
  return 0;
}

void PriceManager::UpdateAverageCost(int productID, int unitAmount, float costPerUnit) {
  UpdateAverageCost(productID, unitAmount, costPerUnit, UnitsOnDisplay(productID));
}

// The first purchase of a product simply becomes its average. Later ones are weighted by units: 10
// bought at 3.00 with 10 on display at an average of 2.00 give (30 + 20) / 20 = 2.50. With none on
// display, the new average is the cost of this purchase.
void PriceManager::UpdateAverageCost(int productID, int unitAmount, float costPerUnit, int unitsOnDisplay) {
  Pricing* entry = GetAverageCost(productID);
  if (!entry) {
    m_AveragePrices->push_back(std::make_shared<Pricing>(productID, costPerUnit));
    return;
  }
  // Widening before the addition keeps two large counts from overflowing int, and the check below
  // rules out a division by zero.
  long long units = (long long)unitAmount + unitsOnDisplay;
  if (units <= 0) {
    tw::Log::Warning("PriceManager: no units to average for product " + std::to_string(productID) + " (" +
                     std::to_string(unitAmount) + " bought, " + std::to_string(unitsOnDisplay) +
                     " on display); its average cost stays");
    return;
  }
  double total = double(unitAmount) * costPerUnit + double(entry->Price) * unitsOnDisplay;
  entry->Price = float(total / double(units));
}

void PriceManager::TryChangingBasePrices() {
  // Clearing comes before every early return, so a day without a move ends with an empty list
  // rather than the previous day's changes.
  m_DailyPriceChanges->clear();
  DayCycleManager* day = DayCycleManager::Instance();
  if (!day) return;
  // The saved day of the last change never moves on, so once past the maximum this is every day.
  int d = day->NumberOfDaysSinceLastPriceChange();
  // With a minimum of 2 and a maximum of 5, day 1 never moves prices, days 2 to 5 depend on the
  // draw, and from day 6 the draw is skipped.
  if (d < m_MinDayToChangeBasePrice) return;
  if (d <= m_MaxDayToChangeBasePrice && tw::Random::Range(0, 100) > m_DailyChanceToChangeBasePrice) return;

  std::vector<int> unlocked;
  if (ProductLicenseManager* licences = ProductLicenseManager::Instance()) unlocked = licences->UnlockedProducts();
  // Nothing to draw from, or nothing to draw: no move and no notice.
  if (unlocked.empty() || m_MaxNumberOfProductsPerDayToChangeBasePrice < 1) return;
  int k = tw::Random::RangeInclusive(1, m_MaxNumberOfProductsPerDayToChangeBasePrice);
  std::vector<int> moved;
  for (int i = 0; i < k; ++i) {
    // Products are drawn with replacement, so one product can move twice in a day, the second time
    // from its already changed cost. It still appears once in the announcement.
    int id = unlocked[size_t(tw::Random::Index(int(unlocked.size())))];
    // A failed move uses up one of the k draws, so fewer than k products may move.
    if (!MoveCurrentCost(id)) continue;
    if (std::find(moved.begin(), moved.end(), id) == moved.end()) moved.push_back(id);
  }
  // Raised once after all the draws, so listeners see the final costs of the day.
  if (!moved.empty()) onCostsChanged.Invoke(moved);
}

void PriceManager::ChangeCurrentCost(int productID) { MoveCurrentCost(productID); }

// Both checks come before the draw, so a true result means the cost entry was processed and
// recorded, even if the drawn target equals the old cost.
bool PriceManager::MoveCurrentCost(int productID) {
  if (m_CurrentCosts->empty()) LoadCurrentCosts();
  // A product without a market-cost entry is not moved; nor is one the catalogue no longer has
  // (there is no range to draw from).
  if (!CostEntry(productID)) return false;
  const ProductSO* product = FindProduct(productID);
  if (!product) return false;
  float target = tw::RoundMoney(tw::Random::Range(product->MinDynamicPrice, product->MaxDynamicPrice));
  return ChangeCurrentCostTowards(productID, target);
}

bool PriceManager::ChangeCurrentCostTowards(int productID, float target) {
  if (m_CurrentCosts->empty()) LoadCurrentCosts();
  // A shared pointer is needed here instead of the plain one from CostEntry, because the day's
  // list shares ownership of the entry.
  std::shared_ptr<Pricing> entry;
  for (const auto& p : *m_CurrentCosts)
    if (p && p->ProductID == productID) {
      entry = p;
      break;
    }
  if (!entry) return false;
  float old = entry->Price;
  // The old cost has to be saved before entry->Price is overwritten; the copy in the else branch
  // relies on the entry still holding it. Each product keeps one previous cost, that of its latest
  // move.
  if (Pricing* previous = Find(*m_PreviousPrices, productID))
    previous->Price = old;
  else
    m_PreviousPrices->push_back(std::make_shared<Pricing>(*entry));
  float step = old * m_NewPriceClampPercentage / 100;
  // Moves towards the target by at most one step and never past it. From 10.00 with a clamp of 10
  // the step is 1.00: a target of 12.00 gives 11.00, 10.40 is reached exactly, and 7.00 gives
  // 9.00.
  entry->Price = old <= target ? std::min(target, old + step) : std::max(target, old - step);
  // The day's list holds the cost entries themselves.
  m_DailyPriceChanges->push_back(entry);
  return true;
}

const char* PricingStateName(State state) {
  switch (state) {
    case State::LOSS: return "LOSS";
    case State::CHEAP: return "CHEAP";
    case State::EXPENSIVE: return "EXPENSIVE";
    case State::MAXED: return "MAXED";
  }
  // Reached only by a value outside the four named states, such as one cast from an integer.
  return "UNKNOWN";
}

}  // namespace tillwick
