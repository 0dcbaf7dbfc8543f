#pragma once
// Every product's three prices: the market cost the store buys at (it drifts from day to day), the
// average cost of the units bought, and the player's selling price (the market cost until the
// player sets one); and the judgement of a selling price. The five lists are the price
// container's own (Prices, PricesSetByPlayer, AverageCosts, DailyPriceChanges, PreviousPrices),
// so every change is in the next save.
#include <memory>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataCommon.h"
#include "game/pricing/PricingState.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class ProductSO;
struct PriceContainer;

class PriceManager : public tw::Singleton<PriceManager> {
 public:
  using PricingList = std::vector<std::shared_ptr<Pricing>>;

  PriceManager();
  ~PriceManager() override;

  // Template values: the day gate of the market move (days since the last change: none before
  // the minimum, by chance up to the maximum, always after it), how many products move at most,
  // and how far one move may go, in percent of the old cost.
  int m_MinDayToChangeBasePrice = 0;
  int m_MaxDayToChangeBasePrice = 0;
  float m_DailyChanceToChangeBasePrice = 0;  // percent
  int m_MaxNumberOfProductsPerDayToChangeBasePrice = 0;
  float m_NewPriceClampPercentage = 0;  // percent
  void Configure(tw::FieldReader& fields);

  tw::Event<int> onPriceSet;  // the player set a price (product identifier)
  tw::Event<const std::vector<int>&> onCostsChanged;  // today's moved products, each once
  // Raised when the manager is disabled (the scene goes); its listeners are dropped right after.
  tw::Event<> onDisabled;

  // The market cost; a product of the catalogue without an entry gets one at its base price on
  // the spot (an older save lacking it). An identifier the catalogue lacks is logged and costs 0,
  // and no entry is made for it.
  float CurrentCost(int productID);
  // The player's price when set, else the market cost.
  float SellingPrice(int productID);
  // The average entry when there is one, else the market cost.
  float AverageCost(int productID);
  // The cost before the last move when there is one, else the selling price.
  float PreviousCost(int productID);
  bool DidPriceIncreased(int productID);
  Pricing* GetPriceSetByPlayer(int productID) const;
  bool HasPriceSetByPlayer(int productID) const { return GetPriceSetByPlayer(productID) != nullptr; }
  Pricing* GetAverageCost(int productID) const;
  // (selling price - market cost) in percent of the market cost; 0 for a cost of 0 or less.
  float GetProfitRate(int productID);
  // LOSS below the average cost; then against the optimum and maximum prices, each the market
  // cost plus its mark-up in single precision, rounded half to even to cents.
  tillwick::PricingState PricingState(int productID);
  // The optimum and maximum prices the judgement compares with (price screen, console).
  float OptimumPrice(int productID);
  float MaximumPrice(int productID);

  // The player's price: updates the product's entry or appends one, announces it, and moves the
  // tutorial on from its pricing step.
  void PriceSet(const Pricing& pricing);
  void AddPricing(const Pricing& pricing);

  // Folds a purchase of unitAmount units at costPerUnit into the product's average, weighed
  // against the units already on display shelves.
  void UpdateAverageCost(int productID, int unitAmount, float costPerUnit);
  // The same with the units on display given (the inventory's count).
  void UpdateAverageCost(int productID, int unitAmount, float costPerUnit, int unitsOnDisplay);

  // The market move of a new day (run in the new day's PRICE_CHANGES slot).
  void TryChangingBasePrices();
  // Moves one product's market cost towards a target drawn from its dynamic range.
  void ChangeCurrentCost(int productID);
  // The same towards a given target (already in cents): at most the clamp percentage of the old
  // cost either way. False when the product has no market-cost entry.
  bool ChangeCurrentCostTowards(int productID, float target);
  // Fills the market costs: the saved list when it has entries, else every product of the game
  // at its base price (made the container's list).
  void LoadCurrentCosts();

  // The lists themselves (the container's).
  const PricingList& CurrentCosts() const { return *m_CurrentCosts; }
  const PricingList& PricesSetByPlayer() const { return *m_PricesSetByPlayer; }
  const PricingList& AveragePrices() const { return *m_AveragePrices; }
  const PricingList& DailyPriceChanges() const { return *m_DailyPriceChanges; }
  const PricingList& PreviousPrices() const { return *m_PreviousPrices; }

  // The catalogue's product, without logging when it is missing.
  static const ProductSO* FindProduct(int productID);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void OnDayCycleDisabled();
  // The units of a product on display shelves (the inventory's count; 0 without one).
  int UnitsOnDisplay(int productID) const;
  Pricing* CostEntry(int productID) const;
  bool MoveCurrentCost(int productID);

  // Without a save game (tools, some tests) the lists live here.
  std::unique_ptr<PriceContainer> m_LocalContainer;
  PricingList* m_CurrentCosts = nullptr;
  PricingList* m_PricesSetByPlayer = nullptr;
  PricingList* m_AveragePrices = nullptr;
  PricingList* m_DailyPriceChanges = nullptr;
  PricingList* m_PreviousPrices = nullptr;
  bool m_SubscribedToDay = false;
};

}  // namespace tillwick
