// The ordering cart in the shipped store on a new game: shipping, the limit and the count rules
// of its rows, the purchase with everything it books and delivers, and the ordering hours.
#include <gtest/gtest.h>

#include "engine/console/CommandRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/computer/CartMaxedIndicator.h"
#include "game/core/Onboarding.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/days/DailyStatisticsScreen.h"
#include "game/days/DayCycleManager.h"
#include "game/growth/StoreLevelManager.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/DisplayManager.h"
#include "game/days/StoreStatus.h"
#include "game/ui/OnboardingManager.h"
#include "tests/game/computer/OrderingFixture.h"

namespace tillwick::test {
namespace {

using Type = MoneyManager::TransitionType;

// Drives the scene's cart and checks what each step leaves in its rows, totals, money and
// progression data. Lines come in directly through AddProduct and TryAddProduct or from a listing
// row's AddToCart; they are kept in Data() and shown as rows, which RowFor finds by identifier and
// SalesType together. Purchase turns the lines into one payment, booked costs, store points and
// stacked boxes, then empties the cart. An empty cart, too little money or a passed cut-off hour
// makes it return false with nothing paid. Product 1 serves as the usual example: 3.20 x 12 =
// 38.40 a box.
class OrderingCartTest : public OrderingSceneTest {};

TEST_F(OrderingCartTest, ShippingFollowsTheTableAndTheLimitCutsWhatDoesNotFit) {
  EXPECT_FLOAT_EQ(cart->CurrentShippingCost(), 0);
  cart->AddProduct(Line(1, 3), SalesType::PRODUCT);
  EXPECT_FLOAT_EQ(cart->CurrentShippingCost(), 10);
  cart->AddProduct(Line(2, 9), SalesType::PRODUCT);
  EXPECT_EQ(cart->ItemCountInCart(), 12);
  // Shipping depends on the number of boxes, not on their price: 3 boxes cost 10 and 3 + 9 = 12
  // cost 20.
  EXPECT_FLOAT_EQ(cart->CurrentShippingCost(), 20) << "past the table: its last price";

  // 18 in the cart (limit 20): five more add two, show the pop-up and say no.
  cart->AddProduct(Line(3, 6), SalesType::PRODUCT);
  ASSERT_EQ(cart->ItemCountInCart(), 21 - 3);
  EXPECT_FALSE(cart->MaxedIndicator()->Shown());
  // False does not mean that nothing was added: 18 + 5 would be 23, so two boxes go in and three
  // are turned away. A caller that needs to know what fitted has to read the row's count.
  EXPECT_FALSE(cart->TryAddProduct(Line(4, 5), SalesType::PRODUCT));
  EXPECT_EQ(cart->ItemCountInCart(), 20);
  EXPECT_EQ(cart->RowFor(4, SalesType::PRODUCT)->Count(), 2);
  EXPECT_TRUE(cart->MaxedIndicator()->Shown());
  EXPECT_FALSE(cart->TryAddProduct(Line(5, 1), SalesType::PRODUCT));
  EXPECT_EQ(cart->ItemCountInCart(), 20);
  // With no room at all the refused product must not leave a row with a count of zero behind, so
  // RowFor finds nothing.
  EXPECT_EQ(cart->RowFor(5, SalesType::PRODUCT), nullptr);
  // The pop-up fades in real time and rests hidden again.
  Seconds(cart->m_IndicatorFadingTime + cart->m_IndicatorFadingDuration + cart->m_IndicatorRisingDuration + 0.3f);
  EXPECT_FALSE(cart->MaxedIndicator()->Shown());
}

TEST_F(OrderingCartTest, ARowsCountTakesWholeNumbersAboveZeroAndNeverPushesTheCartOverItsLimit) {
  cart->AddProduct(Line(2, 15), SalesType::PRODUCT);
  cart->AddProduct(Line(1, 3), SalesType::PRODUCT);
  CartItem* row = cart->RowFor(1, SalesType::PRODUCT);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->CountInput(), nullptr);
  // Typed past the limit: the row keeps what fits.
  row->OnItemCountChangedByInput("50");
  // The other line holds 15 of the 20 places, so 50 is cut to 20 - 15 = 5. The input's text is
  // rewritten as well, otherwise it would still show 50.
  EXPECT_EQ(row->Count(), 5);
  EXPECT_EQ(cart->ItemCountInCart(), 20);
  EXPECT_EQ(row->CountInput()->Text(), "5");
  // 15 boxes at 1.40 x 8 = 11.20 make 168, and 5 at 38.40 make 192: 360 together.
  EXPECT_FLOAT_EQ(cart->OrderTotalPrice(), tw::RoundMoney(15 * 1.4f * 8 + 5 * 38.4f));
  // Rejected text puts the old count back instead of clamping to one. The long number does not fit
  // a 32-bit int, and "4x" must not be read as 4.
  for (const char* bad : {"0", "-3", "abc", "", "99999999999", "4x"}) {
    row->OnItemCountChangedByInput(bad);
    EXPECT_EQ(row->Count(), 5) << bad;
    EXPECT_EQ(row->CountInput()->Text(), "5") << bad;
  }
  row->OnItemCountChangedByInput("2");
  EXPECT_EQ(cart->ItemCountInCart(), 17);
  // The buttons never go below one, and + at the limit gives the box back.
  for (int i = 0; i < 4; ++i) row->OnItemCountChangedByButtons(-1);
  EXPECT_EQ(row->Count(), 1);
  // Four presses go from 1 to 5 and fill the cart to 20; the remaining five must leave both counts
  // as they are.
  for (int i = 0; i < 9; ++i) row->OnItemCountChangedByButtons(1);
  EXPECT_EQ(row->Count(), 5);
  EXPECT_EQ(cart->ItemCountInCart(), 20);

  // The same product added again is the same line and row.
  cart->CleanCart();
  products->RowFor(1)->AddToCart();
  products->RowFor(1)->AddToCart();
  // Two presses of a listing row set to one box merge into a single line of 2, in the data as well
  // as in the rows.
  ASSERT_EQ(cart->Data().ProductInCarts.size(), 1u);
  EXPECT_EQ(cart->CartItems().size(), 1u);
  EXPECT_EQ(cart->Data().ProductInCarts[0]->FirstItemCount(), 2);
  EXPECT_EQ(products->RowFor(1)->Count(), 1) << "the listing row keeps its own count";
}

TEST_F(OrderingCartTest, PurchasingPaysWhatItShowsBooksItAndDeliversOneStack) {
  MoneyManager* money = MoneyManager::Instance();
  ASSERT_FLOAT_EQ(money->Money(), 1000);
  // The tutorial as a new player has it (the scene skips it until its steps exist).
  OnboardingManager::Instance()->SkipOnboarding = false;
  ASSERT_EQ(IOnboarding::Current()->Step(), 0);
  // A reference, so it shows the values after the purchase; the copies on the next line keep those
  // from before it.
  auto& stats = DailyStatisticsManager::Instance()->DailyStatisticsData();
  float supply = stats.SupplyCosts, upgrade = stats.UpgradeCosts;
  int points = StoreLevelManager::Instance()->CurrentPoint();
  size_t boxes = Progression().BoxDatas.size(), furnitureBoxes = Progression().FurnitureBoxDatas.size();
  std::vector<std::pair<float, Type>> transitions;
  money->onMoneyTransition.Add(this, [&](float a, Type t) { transitions.push_back({a, t}); });
  int displays = 0;
  DisplayManager::Instance()->onPurchasedDisplay.Add(this, [&] { ++displays; });

  // Two boxes of Crunch Oats (3.20 x 12 a box) from the listing, one Tall Shelf.
  SalesItem* oats = products->RowFor(1);
  ASSERT_NE(oats, nullptr);
  oats->OnItemCountChangedByButtons(1);
  oats->AddToCart();
  furniture->RowFor(1)->AddToCart();
  // Two boxes at 38.40 are 76.80, and the shelf adds 180. Furniture counts as an item too, which
  // makes 3 for the shipping price and the 3/20 text.
  EXPECT_FLOAT_EQ(cart->OrderTotalPrice(), 256.80f);
  EXPECT_FLOAT_EQ(cart->CurrentShippingCost(), 10);
  EXPECT_FLOAT_EQ(cart->Total(), 266.80f);
  EXPECT_EQ(cart->m_CartItemCountText->Text, "3/20");
  EXPECT_NE(cart->m_TotalPriceTexts[0]->Text.find("266"), std::string::npos) << cart->m_TotalPriceTexts[0]->Text;
  EXPECT_EQ(cart->m_RemainingMoneyText->TextColor, cart->m_EnoughMoneyTextColor);
  // The console's report says the same.
  nlohmann::ordered_json report = tw::CommandRegistry::Get().State()["cart"];
  EXPECT_EQ(report["items"], 3);
  // Compared as a double: a float 256.8 widened unrounded would be about 256.79999 and fail here,
  // so the report has to give rounded amounts.
  EXPECT_EQ(report["orderTotal"], 256.8);
  EXPECT_EQ(report["shipping"], 10.0);
  EXPECT_EQ(report["total"], 266.8);
  EXPECT_EQ(report["closed"], false);
  EXPECT_EQ(report["furniture"][0]["name"], "Tall Shelf");

  // Paid through the window's button, as a player does.
  SitDown();
  Click("ShopSubPanel/Market/Header/CartButton");
  Seconds(0.5f);
  ASSERT_TRUE(cart->m_PurchaseButton->Interactable);
  Click("ShopSubPanel/Market/CartWindow/Summary/Purchase");
  // Both handlers write to locals of this test, so they are taken off under the key they were
  // added with before the checks begin.
  money->onMoneyTransition.RemoveAll(this);
  DisplayManager::Instance()->onPurchasedDisplay.RemoveAll(this);

  // The player pays once, goods and shipping together, under a single type. The split between
  // supplies and furniture shows only in the day's statistics below.
  ASSERT_EQ(transitions.size(), 1u);
  EXPECT_FLOAT_EQ(transitions[0].first, -266.80f);
  EXPECT_EQ(transitions[0].second, Type::SUPPLY_COSTS);
  EXPECT_FLOAT_EQ(money->Money(), 733.20f);
  // Costs are booked as negative amounts. Shipping goes with the products, 76.80 + 10 = 86.80,
  // while the shelf's 180 counts as an upgrade.
  EXPECT_FLOAT_EQ(stats.SupplyCosts, supply - 86.80f);
  EXPECT_FLOAT_EQ(stats.UpgradeCosts, upgrade - 180);
  ASSERT_NE(PriceManager::Instance()->GetAverageCost(1), nullptr);
  // The average is kept per unit and not per box: 3.20, not 38.40.
  EXPECT_FLOAT_EQ(PriceManager::Instance()->AverageCost(1), 3.20f);
  EXPECT_EQ(StoreLevelManager::Instance()->CurrentPoint(), points + 3 * cart->m_StorePointPerEachItemPurchased);
  EXPECT_EQ(displays, 1);
  EXPECT_EQ(cart->ItemCountInCart(), 0);
  EXPECT_TRUE(cart->CartItems().empty());
  EXPECT_FALSE(cart->m_PurchaseButton->Interactable);
  EXPECT_EQ(IOnboarding::Current()->Step(), 1);

  ASSERT_EQ(Progression().BoxDatas.size(), boxes + 2);
  ASSERT_EQ(Progression().FurnitureBoxDatas.size(), furnitureBoxes + 1);
  tw::Vec3 point = Object("Spots", "DeliveryPoint")->GetTransform().Position();
  float space = DeliveryManager::Instance()->space;
  for (int k = 0; k < 2; ++k) {
    const auto& b = Progression().BoxDatas[boxes + size_t(k)];
    EXPECT_EQ(b->ProductID, 1);
    EXPECT_EQ(b->ProductCount, 12);
    // Box k lies k spaces above the delivery point, so the two product boxes are at heights 0 and
    // 1. The furniture box continues the same stack at 2 instead of starting its own.
    EXPECT_LT(tw::Distance(b->Transform.Position, point + tw::Vec3{0, space * float(k), 0}), 1e-3f) << k;
    EXPECT_LT(tw::Angle(b->Transform.Rotation, tw::Quat::Identity()), 0.01f);
  }
  const auto& shelf = Progression().FurnitureBoxDatas.back();
  EXPECT_EQ(shelf->FurnitureID, 1);
  EXPECT_LT(tw::Distance(shelf->Transform.Position, point + tw::Vec3{0, 2 * space, 0}), 1e-3f);
}

// Products and furniture are numbered separately, so identifier 1 is both the oats and the Tall
// Shelf. Looking up or removing by number alone would hit the wrong line.
TEST_F(OrderingCartTest, RemovingTheShelfLeavesTheOatsOfTheSameIdentifier) {
  cart->AddProduct(Line(1, 2), SalesType::PRODUCT);
  cart->AddProduct(Line(1, 1), SalesType::SHELF);
  ASSERT_EQ(cart->CartItems().size(), 2u);
  cart->RowFor(1, SalesType::SHELF)->RemoveProductFromCart();
  ASSERT_EQ(cart->CartItems().size(), 1u);
  EXPECT_EQ(cart->CartItems()[0]->Type(), SalesType::PRODUCT);
  ASSERT_EQ(cart->Data().ProductInCarts.size(), 1u);
  EXPECT_TRUE(cart->Data().FurnituresInCarts.empty());
  EXPECT_FLOAT_EQ(cart->OrderTotalPrice(), 76.80f);
  // And a merge refreshes the product's row, not the shelf's.
  cart->AddProduct(Line(1, 1), SalesType::SHELF);
  cart->AddProduct(Line(1, 1), SalesType::PRODUCT);
  // The product line goes from 2 to 3 while the shelf with the same number stays at 1.
  EXPECT_EQ(cart->RowFor(1, SalesType::PRODUCT)->CountInput()->Text(), "3");
  EXPECT_EQ(cart->RowFor(1, SalesType::SHELF)->CountInput()->Text(), "1");
}

TEST_F(OrderingCartTest, NothingIsBookedWhenTheMoneyDoesNotCoverTheOrderOrTheCartIsEmpty) {
  OnboardingManager::Instance()->SkipOnboarding = false;
  EXPECT_FALSE(cart->Purchase());
  EXPECT_EQ(IOnboarding::Current()->Step(), 0) << "an empty cart does not finish the tutorial's first step";
  MoneyManager::Instance()->SetMoney(100);
  cart->AddProduct(Line(1, 3), SalesType::PRODUCT);  // 115.20 and 10 shipping
  // The order comes to 125.20 against 100 in hand. The disabled button is only one guard: Purchase
  // is called directly below and has to refuse by itself.
  EXPECT_FALSE(cart->m_PurchaseButton->Interactable);
  EXPECT_EQ(cart->m_RemainingMoneyText->TextColor, cart->m_NotEnoughMoneyTextColor);
  EXPECT_EQ(cart->m_TotalPriceTexts[0]->TextColor, cart->m_NotEnoughMoneyTextColor);
  size_t boxes = Progression().BoxDatas.size();
  EXPECT_FALSE(cart->Purchase());
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), 100);
  EXPECT_EQ(Progression().BoxDatas.size(), boxes);
  EXPECT_EQ(cart->ItemCountInCart(), 3);
  // Money coming in turns the button on.
  MoneyManager::Instance()->MoneyTransition(50, MoneyManager::TransitionType::CHECKOUT_INCOME);
  // 150 now covers 125.20. The cart itself was not touched, so the button has to follow the change
  // of money.
  EXPECT_TRUE(cart->m_PurchaseButton->Interactable);
}

TEST_F(OrderingCartTest, OrderingClosesAtTheCutOffHourAndReopensWithTheNewDay) {
  LoadSave({{"Progression", {{"CurrentDay", 2}, {"Money", 1000}}}});
  DayCycleManager* day = DayCycleManager::Instance();
  ASSERT_TRUE(day);
  // 9 with m_AM off means 9 PM. The fields are changed on a live cart, and TimeCheck is called to
  // judge the hour by them.
  cart->m_LatestTimeForOrdering = 9;
  cart->m_AM = false;
  cart->TimeCheck();
  day->SetDayLength(10, 14, 8);  // a day that runs to 10 PM
  StoreStatus::Instance()->SetIsOpen(true);
  cart->AddProduct(Line(1, 1), SalesType::PRODUCT);
  std::string reason;
  // The clock counts seconds from the day's start at 8 AM, so 12 hours is 8 PM, an hour before the
  // cut-off.
  ASSERT_TRUE(day->AdvanceClockTo(12 * 3600, reason)) << reason;  // 8 PM
  EXPECT_FALSE(cart->CloseMarket());
  EXPECT_TRUE(cart->m_PurchaseButton->Interactable);
  EXPECT_FALSE(cart->m_ClosedMarketText->ActiveSelf());
  ASSERT_TRUE(day->AdvanceClockTo(13 * 3600, reason)) << reason;  // 9 PM
  // The cut-off hour itself is already closed: 8 + 13 = 21, exactly 9 PM.
  EXPECT_TRUE(cart->CloseMarket());
  EXPECT_FALSE(cart->m_PurchaseButton->Interactable);
  EXPECT_TRUE(cart->m_ClosedMarketText->ActiveSelf());
  float money = MoneyManager::Instance()->Money();
  // One box and its shipping are well within the 1000 in hand, so the hour alone refuses the
  // order. The line stays in the cart for later.
  EXPECT_FALSE(cart->Purchase());
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), money);
  EXPECT_EQ(cart->ItemCountInCart(), 1);

  day->FinishTheDay();
  Step(2);
  // If the day is still marked as finished after the two steps, the next one has to be started
  // from the statistics screen.
  if (day->DayFinished()) {
    ASSERT_NE(DailyStatisticsScreen::Instance(), nullptr);
    DailyStatisticsScreen::Instance()->StartNextDay();
  }
  Step(2);
  EXPECT_FALSE(cart->CloseMarket());
  EXPECT_FALSE(cart->m_ClosedMarketText->ActiveSelf());
  // An empty cart would return false, so this also shows that the line left over from last night
  // is still there to be bought.
  EXPECT_TRUE(cart->Purchase());
}

}  // namespace
}  // namespace tillwick::test
