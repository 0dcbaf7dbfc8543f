// The Market's listings on the computer: unlocked products in order, search and the two filters,
// licences adding rows at once, today's change arrows, and every furniture model.
#include <gtest/gtest.h>

#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/growth/StoreLevelManager.h"
#include "game/pricing/PriceManager.h"
#include "tests/game/computer/OrderingFixture.h"

namespace tillwick::test {
namespace {

// Checks what the Market's two listings show and how the product rows react to search, filters,
// licences and price moves. A filter only hides rows: SalesItems() still holds them, while
// ShownItems(), read here through Shown(), gives the visible ones, and the notice appears when
// none is left. Price moves reach the listing's arrows and the cart's amounts through the price
// manager's onCostsChanged event.
class OrderingListingsTest : public OrderingSceneTest {
 protected:
  std::vector<int> Shown() {
    std::vector<int> ids;
    for (SalesItem* row : products->ShownItems()) ids.push_back(row->ProductID());
    return ids;
  }
};

TEST_F(OrderingListingsTest, ANewGameListsTheStartingProductsAndSearchAndFiltersCombine) {
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  SalesItem* oats = products->RowFor(1);
  EXPECT_EQ(oats->Row()->Find<tw::UIText>("Brand")->Text, "Oatlark");
  EXPECT_EQ(oats->Row()->Find<tw::UIText>("Name")->Text, "Crunch Oats");
  EXPECT_EQ(oats->Row()->Find<tw::UIText>("StorageChip/Storage")->Text, "SHELF");
  EXPECT_EQ(oats->Row()->Find<tw::UIText>("Amount")->Text, "12");
  EXPECT_NE(oats->Row()->Find<tw::UIText>("UnitPrice")->Text.find("3"), std::string::npos);
  EXPECT_EQ(oats->ArrowShown(), 0);

  // A brand, typed in any case.
  products->SearchBar()->SetText("MARROWBY");
  // The search looks at the brand and ignores case; the next one, "soup", finds a product by its
  // name.
  EXPECT_EQ(Shown(), (std::vector<int>{3, 6}));
  products->SearchBar()->SetText("soup");
  EXPECT_EQ(Shown(), (std::vector<int>{6}));
  // Search and category together: a row shows only when neither hides it.
  products->ProductTypeDropdown()->SetValue(2);  // DRINK
  // Only 6 passes the search and only 5 passes the category, so nothing is left. Clearing the
  // search must bring back 5 alone, because the dropdown still applies.
  EXPECT_EQ(Shown(), (std::vector<int>{}));
  EXPECT_TRUE(products->NoProductIndicatorShown());
  products->SearchBar()->SetText("");
  EXPECT_EQ(Shown(), (std::vector<int>{5}));
  EXPECT_FALSE(products->NoProductIndicatorShown());
  products->ProductTypeDropdown()->SetValue(1);  // EDIBLE
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 6}));
  products->ProductTypeDropdown()->SetValue(2);
  EXPECT_EQ(Shown(), (std::vector<int>{5}));
  products->ProductTypeDropdown()->SetValue(0);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  // No fridge licence yet: nothing to show, and the notice says so.
  ASSERT_EQ(products->StorageTypeDropdown()->Options()[2], "FRIDGE");
  products->StorageTypeDropdown()->SetValue(2);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(products->NoProductIndicatorShown());
  products->StorageTypeDropdown()->SetValue(0);
  EXPECT_FALSE(products->NoProductIndicatorShown());
}

TEST_F(OrderingListingsTest, ABoughtLicenceAddsItsRowsAtOnceAndTheNoticeFollows) {
  products->StorageTypeDropdown()->SetValue(2);  // FRIDGE: every row hidden
  ASSERT_TRUE(products->NoProductIndicatorShown());
  // Level and money are raised first so that the purchase itself can succeed.
  StoreLevelManager::Instance()->SetCurrentLevel(4);
  MoneyManager::Instance()->SetMoney(2000);
  ASSERT_TRUE(ProductLicenseManager::Instance()->PurchaseLicense(3));  // Household Care
  std::vector<int> ids;
  for (SalesItem* row : products->SalesItems()) ids.push_back(row->ProductID());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 11, 12, 13, 14}));
  // The dropdown still says FRIDGE, and the six old rows stay hidden by it. Only the four new rows
  // show, which is enough to take the notice away.
  EXPECT_EQ(Shown(), (std::vector<int>{11, 12, 13, 14})) << "new rows start unfiltered";
  EXPECT_FALSE(products->NoProductIndicatorShown());
}

TEST_F(OrderingListingsTest, TodaysMovesShowTheirArrowsFromTheStartAndWhenTheMarketMoves) {
  // Product 1 fell from 3.2 to 2.9 and product 2 rose from 1.4 to 1.6. Product 3 has no saved
  // change and so gets no arrow.
  LoadSave({{"Progression", {{"CurrentDay", 3}, {"Money", 1000}}},
            {"Price",
             {{"Prices", {{{"ProductID", 1}, {"Price", 2.9}}, {{"ProductID", 2}, {"Price", 1.6}}}},
              {"DailyPriceChanges", {{{"ProductID", 1}, {"Price", -0.3}}, {{"ProductID", 2}, {"Price", 0.2}}}},
              {"PreviousPrices", {{{"ProductID", 1}, {"Price", 3.2}}, {{"ProductID", 2}, {"Price", 1.4}}}}}}});
  SalesItem* oats = products->RowFor(1);
  ASSERT_NE(oats, nullptr);
  EXPECT_EQ(oats->ArrowShown(), -1);
  auto* arrow = oats->Row()->Find<tw::UIImage>("Arrow");
  EXPECT_EQ(arrow->Tint, oats->m_DecreasedPriceColor);
  EXPECT_EQ(products->RowFor(2)->ArrowShown(), 1);
  EXPECT_EQ(products->RowFor(3)->ArrowShown(), 0);

  // The cart prices at today's cost, and follows the market when it moves.
  cart->AddProduct(Line(1, 1), SalesType::PRODUCT);
  // A box at today's cost is 2.9 x 12 = 34.80, not the 38.40 of a new game.
  EXPECT_FLOAT_EQ(cart->OrderTotalPrice(), tw::RoundMoney(2.9f * 12));
  PriceManager* prices = PriceManager::Instance();
  ASSERT_TRUE(prices->ChangeCurrentCostTowards(1, 3.0f));
  // The event is raised by hand and names only product 1 as moved, which is why product 2 loses
  // its arrow below.
  prices->onCostsChanged.Invoke(std::vector<int>{1});
  // The cost moves towards 3.0 and need not reach it, so the expected amounts are worked out from
  // the value read back.
  float cost = prices->CurrentCost(1);
  EXPECT_FLOAT_EQ(cart->OrderTotalPrice(), tw::RoundMoney(cost * 12));
  EXPECT_EQ(cart->CartItems()[0]->Row()->Find<tw::UIText>("UnitPrice")->Text,
            RowMoneyText(cost * 12, cart->CartItems()[0]->Row()->Find<tw::UIText>("UnitPrice")));
  // The arrow compares the previous cost with the new one: -1 when the cost fell, otherwise 1.
  EXPECT_EQ(oats->ArrowShown(), prices->PreviousCost(1) > cost ? -1 : 1);
  EXPECT_EQ(products->RowFor(2)->ArrowShown(), 0) << "not in today's move: its arrow goes";
}

TEST_F(OrderingListingsTest, TheFurnitureListOffersEveryModelInCatalogueOrder) {
  const auto& rows = furniture->ShelvesSalesItems();
  ASSERT_EQ(rows.size(), 11u);
  std::vector<int> ids;
  for (auto* row : rows) ids.push_back(row->ProductID());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(rows.front()->Row()->Find<tw::UIText>("Name")->Text, "Tall Shelf");
  EXPECT_EQ(rows.back()->Row()->Find<tw::UIText>("Name")->Text, "Floor Lamp");
  // rfind with position 0 can match only at the start, so this asks for the "icon:" prefix and
  // leaves the rest of the name open.
  EXPECT_EQ(rows.front()->Row()->Find<tw::UIImage>("Icon/Picture")->Sprite.rfind("icon:", 0), 0u);
  EXPECT_FLOAT_EQ(rows.front()->TotalPrice(), 180);
}

}  // namespace
}  // namespace tillwick::test
