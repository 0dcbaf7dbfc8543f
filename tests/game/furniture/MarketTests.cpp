// Buying furniture at once with the console's furniture.buy: it is an order of its own through the
// ordering cart (upgrade line, store points, shipping) and refuses what the cart would.
#include <gtest/gtest.h>

#include "engine/console/CommandRegistry.h"
#include "game/computer/DeliveryManager.h"
#include "game/computer/MarketShoppingCart.h"
#include "game/core/MoneyManager.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/growth/StoreLevelManager.h"
#include "tests/game/furniture/FurnitureFixture.h"

namespace tillwick::test {
namespace {

// Runs console lines against a live store and checks what an order leaves behind: money, the day's
// upgrade costs, store points, the cart and the box records. One test follows an accepted order
// through all of these, the other shows that a refused one leaves money, boxes and cart as they
// were.
class MarketTest : public FurnitureSceneTest {
 protected:
  std::vector<std::shared_ptr<FurnitureBoxData>>& BoxRecords() { return SaveManager::Instance()->Progression.FurnitureBoxDatas; }
  tw::CommandResult Run(const std::string& line) { return tw::CommandRegistry::Get().Execute(line); }
};

TEST_F(MarketTest, FurnitureBuyIsAnOrderOfItsOwnAndStacksTheBoxesAtTheDeliveryPoint) {
  MoneyManager::Instance()->SetMoney(1000);
  int points = StoreLevelManager::Instance()->CurrentPoint();
  float upgrades = DailyStatisticsManager::Instance()->DailyStatisticsData().UpgradeCosts;
  // The furniture ID comes first, then the count.
  ASSERT_TRUE(Run("furniture.buy 9 2").Ok);
  MarketShoppingCart* cart = MarketShoppingCart::Instance();
  // Two benches (60 each) and the shipping of two items.
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), 1000 - 120 - 10);
  // Only the goods count here: 2 x 60 = 120, booked as a negative amount, without the 10 for
  // shipping.
  EXPECT_FLOAT_EQ(DailyStatisticsManager::Instance()->DailyStatisticsData().UpgradeCosts, upgrades - 120);
  EXPECT_EQ(StoreLevelManager::Instance()->CurrentPoint(), points + 2 * cart->m_StorePointPerEachItemPurchased);
  EXPECT_EQ(cart->ItemCountInCart(), 0);
  ASSERT_EQ(BoxRecords().size(), 2u);
  tw::Vec3 point = Object("Spots", "DeliveryPoint")->GetTransform().Position();
  EXPECT_EQ(BoxRecords()[0]->FurnitureID, 9);
  // The first box lies on the point itself; the second must be over 0.4 m higher, so it is stacked
  // and not inside the first.
  EXPECT_LT(tw::Distance(BoxRecords()[0]->Transform.Position, point), 1e-3f);
  EXPECT_GT(BoxRecords()[1]->Transform.Position.y, point.y + 0.4f);
}

TEST_F(MarketTest, FurnitureBuyRefusesWhatTheMoneyDoesNotCoverOrAFilledCart) {
  MoneyManager::Instance()->SetMoney(100);
  // 100 would pay for one bench at 60 but not for two at 120. The order is refused whole: no
  // single bench is delivered.
  EXPECT_FALSE(Run("furniture.buy 9 2").Ok);
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), 100);
  EXPECT_TRUE(BoxRecords().empty());
  EXPECT_EQ(MarketShoppingCart::Instance()->ItemCountInCart(), 0);
  ASSERT_TRUE(Run("cart.add product 1").Ok);
  // Money is not the obstacle now, as one bench with shipping costs 70. The waiting product is,
  // and it must still be in the cart afterwards.
  EXPECT_FALSE(Run("furniture.buy 9").Ok);
  EXPECT_EQ(MarketShoppingCart::Instance()->ItemCountInCart(), 1);
}

}  // namespace
}  // namespace tillwick::test
