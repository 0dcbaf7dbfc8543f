// Play tests of the daily market move in the store scene: its day gates, the draw of products,
// the event, and the notice that shows the moved products.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/runtime/Pause.h"
#include "engine/ui/UIImage.h"
#include "game/core/ProductSO.h"
#include "game/days/DayCycleManager.h"
#include "game/pricing/PriceChangeNotification.h"
#include "game/pricing/PriceManager.h"
#include "tests/game/pricing/PricingSceneFixture.h"

using namespace tillwick;
using tillwick::testing::PricingScene;
using JsonDoc = nlohmann::json;

namespace {

class MarketMoves : public PricingScene {
 protected:
  PriceManager& Prices() { return *PriceManager::Instance(); }
  // A game on `day`; no change was ever counted from any day but the first.
  void LoadDay(int day, JsonDoc progression = JsonDoc::object()) {
    progression["CurrentDay"] = day;
    LoadFrom({{"Progression", progression}});
    Prices().onCostsChanged.Add(this, [this](const std::vector<int>& ids) { Events.push_back(ids); });
  }
  std::vector<int> Daily() {
    std::vector<int> ids;
    for (auto& e : Prices().DailyPriceChanges()) ids.push_back(e->ProductID);
    return ids;
  }
  // Ends the day as the console does and starts the next (through the statement when it shows).
  void NextDay() {
    ASSERT_TRUE(Command("day.finish force").Ok);
    Step(2);
    if (DayCycleManager::Instance()->DayFinished()) {
      ASSERT_TRUE(Command("day.next").Ok);
    }
    Step(2);
  }
  std::vector<std::vector<int>> Events;
};

TEST_F(MarketMoves, NothingMovesBeforeTheMinimumDay) {
  LoadDay(2);  // one day since the first
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    tw::Random::Seed(seed);
    Prices().TryChangingBasePrices();
    EXPECT_TRUE(Daily().empty());
  }
  EXPECT_TRUE(Events.empty());
  EXPECT_TRUE(Prices().PreviousPrices().empty());
}

TEST_F(MarketMoves, BetweenMinimumAndMaximumTheDrawDecides) {
  for (int day : {3, 6}) {  // d = 2 and d = 5, both ends of the band
    LoadDay(day);
    int moved = 0, still = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      tw::Random::Seed(seed);
      float draw = tw::Random::Range(0, 100);  // the gate's draw comes first
      tw::Random::Seed(seed);
      Prices().TryChangingBasePrices();
      bool changed = !Daily().empty();
      EXPECT_EQ(changed, draw <= Prices().m_DailyChanceToChangeBasePrice) << "day " << day << " seed " << seed;
      (changed ? moved : still)++;
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(still, 0);
  }
}

TEST_F(MarketMoves, BeyondTheMaximumCostsMoveEveryDay) {
  LoadDay(7);  // d = 6
  const std::set<int> unlocked{1, 2, 3, 4, 5, 6};
  bool sawTwice = false;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    tw::Random::Seed(seed);
    Events.clear();
    std::vector<float> before;
    for (auto& e : Prices().CurrentCosts()) before.push_back(e->Price);
    Prices().TryChangingBasePrices();
    std::vector<int> daily = Daily();
    ASSERT_GE(daily.size(), 1u);
    ASSERT_LE(daily.size(), 3u);
    for (int id : daily) EXPECT_TRUE(unlocked.count(id)) << id;
    // One event listing each moved product once, in the order first drawn.
    std::vector<int> distinct;
    for (int id : daily)
      if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_EQ(Events[0], distinct);
    if (distinct.size() < daily.size() && !sawTwice) {
      // A product drawn twice moved twice: its previous cost is its first move's result.
      sawTwice = true;
      int twice = -1;
      for (int id : distinct)
        if (std::count(daily.begin(), daily.end(), id) > 1) twice = id;
      size_t index = 0;
      while (Prices().CurrentCosts()[index]->ProductID != twice) ++index;
      const float original = before[index];
      const float first = Prices().PreviousCost(twice);
      EXPECT_LE(std::fabs(first - original), original * 0.1f + 1e-4f);
      EXPECT_LE(std::fabs(Prices().CurrentCost(twice) - first), first * 0.1f + 1e-4f);
    }
  }
  EXPECT_TRUE(sawTwice) << "no seed drew a product twice";
}

TEST_F(MarketMoves, NothingToDrawMovesNothing) {
  LoadDay(7);
  Prices().m_MaxNumberOfProductsPerDayToChangeBasePrice = 0;
  Prices().TryChangingBasePrices();
  EXPECT_TRUE(Daily().empty());
  EXPECT_TRUE(Events.empty());
}

TEST_F(MarketMoves, SavedLicenceTheCatalogueLacksIsSkippedAndKept) {
  // The only owned licence is one a later catalogue dropped: nothing to order, nothing moves.
  m_Log.Expect("the saved licence 99 is not in the catalogue");
  LoadDay(7, JsonDoc{{"UnlockedLicenses", {99}}});
  Prices().TryChangingBasePrices();
  EXPECT_TRUE(Daily().empty());
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(SaveManager::Instance()->Progression.UnlockedLicenses, (std::vector<int>{99}));
}

TEST_F(MarketMoves, TheNewDayMovesCostsAndShowsTheNotice) {
  LoadDay(6);  // tomorrow is day 7: d = 6, beyond the maximum
  NextDay();
  ASSERT_EQ(DayCycleManager::Instance()->CurrentDay(), 7);
  ASSERT_EQ(Events.size(), 1u);
  const std::vector<int> moved = Events[0];
  auto* notice = m_Engine.GetScene().FindObjectOfType<PriceChangeNotification>();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->Showing());
  tw::UIElement* window = UI("PriceNotice/Window");
  ASSERT_TRUE(window->ActiveSelf());
  // One row per moved product, each with its arrow.
  std::vector<DynamicPriceProduct*> rows;
  rows.push_back(notice->FirstProduct());
  for (auto* r : notice->DynamicPriceProducts()) rows.push_back(r);
  ASSERT_EQ(rows.size(), moved.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->ProductID(), moved[i]);
    bool up = Prices().CurrentCost(moved[i]) > Prices().PreviousCost(moved[i]);
    EXPECT_EQ(rows[i]->Increased(), up);
    EXPECT_EQ(rows[i]->m_IndicatorIcon->Rotation, up ? 0 : 180);
    EXPECT_EQ(rows[i]->m_IndicatorIcon->Tint.ToHexRGB(), up ? "5FBF7A" : "D9625B");
    EXPECT_NE(rows[i]->m_ProductName->Text.find(PriceManager::FindProduct(moved[i])->ProductName), std::string::npos);
    EXPECT_TRUE(rows[i]->Row->ActiveInHierarchy());
  }
  // Rows stack under each other and the window grows with them.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i]->Row->AnchoredPosition.y, rows[i - 1]->Row->AnchoredPosition.y);
  // It waits while the game is paused (game time), then fades out and gives its rows back.
  tw::Pause::Hold(*notice, "test");
  Seconds(6);
  EXPECT_TRUE(notice->Showing());
  tw::Pause::Release(*notice, "test");
  Seconds(5);
  EXPECT_FALSE(notice->Showing());
  EXPECT_FALSE(window->ActiveSelf());
  EXPECT_TRUE(notice->DynamicPriceProducts().empty());
  EXPECT_EQ(notice->PooledRowCount(), moved.size() - 1);
  // The next day moves again and the pooled rows serve it.
  NextDay();
  EXPECT_EQ(Events.size(), 2u);
  EXPECT_TRUE(notice->Showing());
}

}  // namespace
