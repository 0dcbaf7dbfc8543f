// Buying furniture on the computer's Market -> "Furniture" list: the booking, the store points,
// the statement's upgrade line and the boxes stacked at the delivery point.
#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/computer/DeliveryManager.h"
#include "game/core/MoneyManager.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/furniture/FurnitureMarket.h"
#include "game/growth/StoreLevelManager.h"
#include "tests/game/furniture/FurnitureFixture.h"

namespace tillwick::test {
namespace {

class MarketTest : public FurnitureSceneTest {
 protected:
  void SetUp() override {
    FurnitureSceneTest::SetUp();
    market = Object("FurnitureRegistry")->GetComponent<FurnitureMarket>();
    ASSERT_NE(market, nullptr);
  }
  const FurnitureMarket::Item* ItemOf(int id) const {
    for (const auto& i : market->Items())
      if (i.FurnitureID == id) return &i;
    return nullptr;
  }
  std::vector<std::shared_ptr<FurnitureBoxData>>& BoxRecords() { return SaveManager::Instance()->Progression.FurnitureBoxDatas; }
  FurnitureMarket* market = nullptr;
};

TEST_F(MarketTest, ListsTheDisplaysCheckoutsAndPlainPiecesWithTheirPrices) {
  std::vector<int> ids;
  for (const auto& i : market->Items()) ids.push_back(i.FurnitureID);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11}));
  const auto* bench = ItemOf(9);
  ASSERT_NE(bench, nullptr);
  EXPECT_EQ(bench->Row->Find<tw::UIText>("Name")->Text, "Wooden Bench");
  EXPECT_NE(bench->Row->Find<tw::UIText>("Cost")->Text.find("60"), std::string::npos);
  // The count stays within 1..5.
  market->SetCount(9, 9);
  EXPECT_EQ(ItemOf(9)->Count, FurnitureMarket::kMaxCount);
  market->SetCount(9, 0);
  EXPECT_EQ(ItemOf(9)->Count, 1);
}

TEST_F(MarketTest, BuyingTwoBenchesBooksThemAndStacksTheirBoxesAtTheDeliveryPoint) {
  MoneyManager::Instance()->SetMoney(1000);
  int points = StoreLevelManager::Instance()->CurrentPoint();
  float upgrades = DailyStatisticsManager::Instance()->DailyStatisticsData().UpgradeCosts;
  market->SetCount(9, 2);
  const auto* bench = ItemOf(9);
  ASSERT_TRUE(bench->Buy->Interactable);
  bench->Buy->onClick.Invoke();
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), 880);
  EXPECT_FLOAT_EQ(DailyStatisticsManager::Instance()->DailyStatisticsData().UpgradeCosts, upgrades - 120);
  EXPECT_EQ(StoreLevelManager::Instance()->CurrentPoint(), points + 2 * market->m_StorePointPerEachItemPurchased);
  ASSERT_EQ(BoxRecords().size(), 2u);
  tw::Vec3 point = Object("Spots", "DeliveryPoint")->GetTransform().Position();
  float space = DeliveryManager::Instance()->space;
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(BoxRecords()[k]->FurnitureID, 9);
    EXPECT_EQ(BoxRecords()[k]->Size, BoxSize::_30x20x20);
    EXPECT_LT(tw::Distance(BoxRecords()[k]->Transform.Position, point + tw::Vec3{0, space * k, 0}), 1e-3f);
  }
  // A second delivery while they still lie there goes on top, not inside them.
  Seconds(2);
  market->SetCount(9, 1);
  ItemOf(9)->Buy->onClick.Invoke();
  ASSERT_EQ(BoxRecords().size(), 3u);
  EXPECT_GE(BoxRecords()[2]->Transform.Position.y, point.y + space * 1.5f);
}

TEST_F(MarketTest, BuyIsOffWhileTheMoneyDoesNotCoverTheTotal) {
  MoneyManager::Instance()->SetMoney(100);
  market->SetCount(9, 2);
  EXPECT_FALSE(ItemOf(9)->Buy->Interactable);
  EXPECT_FALSE(market->Buy(9));
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), 100);
  EXPECT_TRUE(BoxRecords().empty());
  market->SetCount(9, 1);
  EXPECT_TRUE(ItemOf(9)->Buy->Interactable);
}

}  // namespace
}  // namespace tillwick::test
