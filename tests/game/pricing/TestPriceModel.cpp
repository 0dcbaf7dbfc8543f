// Play tests of the price model in the store scene: judging a selling price, the purchase chance,
// one product's market move, the average cost, the player's price, the fallbacks for missing
// entries and the saved lists.
#include <gtest/gtest.h>

#include "game/core/IDManager.h"
#include "game/pricing/PriceEvaluationManager.h"
#include "game/pricing/PriceManager.h"
#include "game/ui/OnboardingManager.h"
#include "tests/game/pricing/PricingSceneFixture.h"

using namespace tillwick;
using tillwick::testing::PricingScene;
using JsonDoc = nlohmann::json;

namespace {

constexpr int kCrunchOats = 1;  // cost 3.20, optimum 30 %, maximum 72 %

class PriceModel : public PricingScene {
 protected:
  PriceManager& Prices() { return *PriceManager::Instance(); }
  void SetCost(int id, float cost) {
    Prices().CurrentCost(id);
    for (auto& p : Prices().CurrentCosts())
      if (p->ProductID == id) p->Price = cost;
  }
};

TEST_F(PriceModel, JudgesCrunchOatsAgainstItsMarkUps) {
  LoadNewGame();
  ASSERT_FLOAT_EQ(Prices().CurrentCost(kCrunchOats), 3.20f);
  // No price of the player's: it sells at its market cost, under the optimum mark-up.
  EXPECT_EQ(Prices().PricingState(kCrunchOats), PricingState::CHEAP);
  EXPECT_FLOAT_EQ(Prices().OptimumPrice(kCrunchOats), 4.16f);
  EXPECT_FLOAT_EQ(Prices().MaximumPrice(kCrunchOats), 5.50f);
  struct Case {
    float Price;
    PricingState State;
  };
  for (Case c : {Case{4.15f, PricingState::CHEAP}, Case{4.16f, PricingState::EXPENSIVE}, Case{5.49f, PricingState::EXPENSIVE},
                 Case{5.50f, PricingState::MAXED}, Case{3.20f, PricingState::CHEAP}}) {
    Prices().PriceSet({kCrunchOats, c.Price});
    EXPECT_EQ(Prices().PricingState(kCrunchOats), c.State) << c.Price;
  }
  // Selling under what the units cost on average is a loss, whatever the market cost.
  Prices().UpdateAverageCost(kCrunchOats, 12, 3.40f);
  Prices().PriceSet({kCrunchOats, 3.39f});
  EXPECT_EQ(Prices().PricingState(kCrunchOats), PricingState::LOSS);
  Prices().PriceSet({kCrunchOats, 3.40f});
  EXPECT_EQ(Prices().PricingState(kCrunchOats), PricingState::CHEAP);
}

TEST_F(PriceModel, PurchaseChanceFollowsTheCurves) {
  LoadNewGame();
  const PriceEvaluationManager* evaluation = PriceEvaluationManager::Instance();
  ASSERT_NE(evaluation, nullptr);
  const tw::AnimationCurve& cheap = evaluation->m_PurchaseChanceCurveForCheapPrice;
  const tw::AnimationCurve& expensive = evaluation->m_PurchaseChanceCurveForExpensivePrice;
  // The authored shapes: under the optimum nearly always, near the maximum rarely.
  EXPECT_FLOAT_EQ(cheap.Evaluate(0), 100);
  EXPECT_NEAR(cheap.Evaluate(1), 85, 1);
  EXPECT_NEAR(expensive.Evaluate(0), 85, 1);
  EXPECT_NEAR(expensive.Evaluate(1), 5, 1);
  struct Case {
    float Price;
    float Chance;
  };
  Prices().UpdateAverageCost(kCrunchOats, 12, 3.20f);
  for (Case c : {Case{3.19f, 200}, Case{5.50f, 0}, Case{9.00f, 0}, Case{3.68f, cheap.Evaluate(0.5f)},
                 Case{5.00f, expensive.Evaluate(0.625f)}, Case{3.20f, cheap.Evaluate(0)}}) {
    Prices().PriceSet({kCrunchOats, c.Price});
    EXPECT_NEAR(evaluation->PurchaseChance(kCrunchOats), c.Chance, 1e-3) << c.Price;
  }
}

TEST_F(PriceModel, UnknownProductCostsNothingAndNeverSells) {
  LoadNewGame();
  Prices().CurrentCost(kCrunchOats);
  size_t entries = Prices().CurrentCosts().size();
  m_Log.Expect("Couldn't find any ProductSO with id: 999");
  EXPECT_EQ(Prices().CurrentCost(999), 0);
  EXPECT_EQ(Prices().GetProfitRate(999), 0);
  EXPECT_EQ(PriceEvaluationManager::Instance()->PurchaseChance(999), 0);
  EXPECT_EQ(Prices().CurrentCosts().size(), entries);  // no entry made for it
}

TEST_F(PriceModel, FallbacksForMissingEntries) {
  // An older save: only Crunch Oats has a market cost, at 3.50, and a player's price.
  LoadFrom({{"Price", {{"Prices", {{{"ProductID", 1}, {"Price", 3.5}}}},
                       {"PricesSetByPlayer", {{{"ProductID", 1}, {"Price", 4.0}}}}}}});
  const ProductSO* two = IDManager::Instance()->ProductSO(2);
  ASSERT_NE(two, nullptr);
  EXPECT_FLOAT_EQ(Prices().CurrentCost(1), 3.5f);
  // A product the save lacks gets its base price on first use, and keeps it.
  EXPECT_FLOAT_EQ(Prices().CurrentCost(2), two->BasePrice);
  // (The Market's listing asks for every unlocked product's cost as the scene starts.)
  int entries = 0;
  for (const auto& c : Prices().CurrentCosts())
    if (c->ProductID == 2) {
      ++entries;
      EXPECT_FLOAT_EQ(c->Price, two->BasePrice);
    }
  EXPECT_EQ(entries, 1);
  // Selling price -> market cost; average -> market cost; previous -> selling price.
  EXPECT_FLOAT_EQ(Prices().SellingPrice(2), two->BasePrice);
  EXPECT_FLOAT_EQ(Prices().AverageCost(1), 3.5f);
  EXPECT_FLOAT_EQ(Prices().PreviousCost(1), 4.0f);
  EXPECT_FALSE(Prices().DidPriceIncreased(1));
  EXPECT_FALSE(Prices().HasPriceSetByPlayer(2));
  EXPECT_EQ(Prices().GetAverageCost(1), nullptr);
}

TEST_F(PriceModel, MovesAreClampedAroundTheOldCost) {
  LoadNewGame();
  PriceManager& p = Prices();
  ASSERT_FLOAT_EQ(p.m_NewPriceClampPercentage, 10);
  struct Case {
    float Target;
    float Cost;
  };
  for (Case c : {Case{14.00f, 11.00f}, Case{10.50f, 10.50f}, Case{5.00f, 9.00f}, Case{10.00f, 10.00f}}) {
    SetCost(kCrunchOats, 10.00f);
    ASSERT_TRUE(p.ChangeCurrentCostTowards(kCrunchOats, c.Target));
    EXPECT_FLOAT_EQ(p.CurrentCost(kCrunchOats), c.Cost) << c.Target;
    EXPECT_FLOAT_EQ(p.PreviousCost(kCrunchOats), 10.00f);
    EXPECT_EQ(p.DidPriceIncreased(kCrunchOats), c.Cost > 10) << c.Target;
    // The day's list holds the cost entry itself.
    ASSERT_FALSE(p.DailyPriceChanges().empty());
    const Pricing* entry = nullptr;
    for (auto& e : p.CurrentCosts())
      if (e->ProductID == kCrunchOats) entry = e.get();
    EXPECT_EQ(p.DailyPriceChanges().back().get(), entry);
  }
  EXPECT_EQ(p.PreviousPrices().size(), 1u);  // one previous entry, updated
  // A drawn move lands in the product's range, in cents, within the clamp.
  const ProductSO* oats = PriceManager::FindProduct(kCrunchOats);
  for (int i = 0; i < 50; ++i) {
    float old = p.CurrentCost(kCrunchOats);
    p.ChangeCurrentCost(kCrunchOats);
    float now = p.CurrentCost(kCrunchOats);
    EXPECT_LE(std::fabs(now - old), old * 0.1f + 1e-4f);
    EXPECT_GE(now, std::min(old, oats->MinDynamicPrice) - 1e-4f);
    EXPECT_LE(now, std::max(old, oats->MaxDynamicPrice) + 1e-4f);
  }
}

TEST_F(PriceModel, AverageCostWeighsTheUnitsOnDisplay) {
  LoadNewGame();
  PriceManager& p = Prices();
  // The first purchase sets the average.
  p.UpdateAverageCost(kCrunchOats, 6, 1.50f);
  EXPECT_FLOAT_EQ(p.AverageCost(kCrunchOats), 1.50f);
  // 2 boxes of 12 at 1.00 while 6 units at 1.50 are on display.
  p.UpdateAverageCost(kCrunchOats, 24, 1.00f, 6);
  EXPECT_FLOAT_EQ(p.AverageCost(kCrunchOats), 1.10f);
  // Without units on display (the inventory counts none yet) the new cost is the average.
  p.UpdateAverageCost(kCrunchOats, 12, 2.00f);
  EXPECT_FLOAT_EQ(p.AverageCost(kCrunchOats), 2.00f);
  // No units at all: nothing to divide by, the average stays.
  m_Log.Expect("no units to average for product 1");
  p.UpdateAverageCost(kCrunchOats, 0, 5.00f, 0);
  EXPECT_FLOAT_EQ(p.AverageCost(kCrunchOats), 2.00f);
  EXPECT_EQ(p.AveragePrices().size(), 1u);
}

TEST_F(PriceModel, PlayerPriceKeepsOneEntryAndMovesTheTutorialOn) {
  LoadFrom({{"Onboarding", {{"Step", OnboardingManager::SetPrice}}}});
  OnboardingManager::Instance()->SkipOnboarding = false;  // the shipped scene skips the tutorial for now
  std::vector<int> announced;
  Prices().onPriceSet.Add(this, [&](int id) { announced.push_back(id); });
  Prices().PriceSet({kCrunchOats, 4.00f});
  // The pricing step is done at once, with no wait.
  EXPECT_EQ(OnboardingManager::Instance()->Step(), OnboardingManager::OpenStore);
  Prices().PriceSet({kCrunchOats, 4.25f});
  EXPECT_EQ(OnboardingManager::Instance()->Step(), OnboardingManager::OpenStore);  // only from step 4
  ASSERT_EQ(Prices().PricesSetByPlayer().size(), 1u);
  EXPECT_FLOAT_EQ(Prices().SellingPrice(kCrunchOats), 4.25f);
  EXPECT_EQ(announced, (std::vector<int>{kCrunchOats, kCrunchOats}));
}

TEST_F(PriceModel, PriceListsRoundTripTheSave) {
  LoadNewGame();
  PriceManager& p = Prices();
  p.PriceSet({kCrunchOats, 4.40f});
  p.UpdateAverageCost(2, 12, 1.25f);
  ASSERT_TRUE(p.ChangeCurrentCostTowards(3, 0.01f));
  auto dump = [](const PriceManager::PricingList& list) {
    std::vector<std::pair<int, float>> out;
    for (auto& e : list) out.emplace_back(e->ProductID, e->Price);
    return out;
  };
  auto costs = dump(p.CurrentCosts()), player = dump(p.PricesSetByPlayer()), average = dump(p.AveragePrices()),
       daily = dump(p.DailyPriceChanges()), previous = dump(p.PreviousPrices());
  EXPECT_EQ(costs.size(), 41u);  // every product of the game, in licence order
  SaveAndReload();
  PriceManager& q = Prices();
  EXPECT_EQ(dump(q.CurrentCosts()), costs);
  EXPECT_EQ(dump(q.PricesSetByPlayer()), player);
  EXPECT_EQ(dump(q.AveragePrices()), average);
  EXPECT_EQ(dump(q.DailyPriceChanges()), daily);
  ASSERT_EQ(q.DailyPriceChanges().size(), 1u);
  EXPECT_EQ(q.DailyPriceChanges()[0].get(), q.CurrentCosts()[2].get());  // joined up with its cost entry again
  EXPECT_EQ(dump(q.PreviousPrices()), previous);
  // The manager's lists are the save container's.
  EXPECT_EQ(&q.CurrentCosts(), &SaveManager::Instance()->Price.Prices);
  EXPECT_EQ(&q.DailyPriceChanges(), &SaveManager::Instance()->Price.DailyPriceChanges);
}

}  // namespace
