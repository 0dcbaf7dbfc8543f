// A customer's trip through "Main Scene" as shipped, at a fixed step and a fixed seed, with the
// shelves stocked through the display and inventory managers: walking in round the fixtures to a
// slot and facing it, a closed store, nothing (or no display at all) to buy, judging prices,
// taking units with the animations, the bill and the cash held out, a checkout boxed up, full
// checkouts, and a customer pooled at the day's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutInteraction.h"
#include "game/checkout/CheckoutManager.h"
#include "game/checkout/MoneyGenerator.h"
#include "game/core/SaveDataCommon.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerAnimator.h"
#include "game/customers/CustomerGenerator.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerSpeech.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreStatus.h"
#include "game/growth/StoreLevelManager.h"
#include "game/player/WarningSystem.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/ProductPool.h"
#include "tests/content/StoreSceneFixture.h"

using namespace tillwick;

namespace {

// Sends customers into the shipped scene and follows them frame by frame through their step,
// bubbles, cart and the managers' counters. A typical test stocks a slot, sets a price, sends a
// customer and steps until a state is reached or time runs out, with listeners gathering triggers
// and penalties on the way. A test that wants its own shopping list sets it once the step is
// SHOPPING, because the door hands over a list of its own. Customers and cash come from the pool,
// so "gone" means out of the world, not deleted.
constexpr int kOats = 1;  // Crunch Oats: cost 3.20, optimum 30 %, maximum 72 %

// Distance on the ground only; height is ignored, so a spot on the floor can be compared with a
// fixture's or a customer's position.
float Flat(tw::Vec3 a, tw::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class CustomerTrip : public tw::test::StoreSceneTest {
 protected:
  void SetUp() override {
    // Seeded before the scene loads, so that random draws made during loading repeat as well.
    tw::Random::Seed(11);
    ClearSaves();
    StoreSceneTest::SetUp();
    SettleNavigation();
    // The routine's own customers stay out of these trips: each test sends its own.
    StoreStatus::Instance()->SetIsOpen(true);
    // Opening the store starts the spawning, so it is switched off only afterwards, and the
    // customers who have already come are removed next.
    CustomerManager::Instance()->SetCanSpawnCustomer(false);
    // The loop runs over a copy, because despawning can change the list of children.
    for (tw::Transform* child : std::vector<tw::Transform*>(CustomerGenerator::Instance()->GetTransform().Children()))
      if (auto* c = child->GetGameObject()->GetComponent<Customer>()) CustomerGenerator::Instance()->DeSpawn(c);
    StoreLevelManager::Instance()->SetCurrentPoint(50);  // a new game has none to lose
    StoreLevelManager::Instance()->onPointChanged.Add(this, [this](int amount, bool added) {
      // Only losses are recorded, and in real time, so that a penalty can still be timed while the
      // game is paused.
      if (!added) m_PenaltyTimes.push_back(tw::Time::RealTime()), m_PointsTaken += amount;
    });
  }
  void TearDown() override {
    // A test may end paused; a time scale of 0 must not reach the next one.
    tw::Time::SetTimeScale(1);
    StoreSceneTest::TearDown();
  }
  // Finds the display within 5 cm of the named spot and returns the first slot of the given row,
  // counted from 0 at the top. A row out of range gives the nearest existing one, and no display
  // at the spot gives null. The display needs at least one slot.
  DisplaySlot* SlotOf(const std::string& spot, int row) {
    tw::Vec3 at = Object("Spots", spot)->GetTransform().Position();
    for (Display* d : DisplayManager::Instance()->Displays())
      if (Flat(d->GetTransform().Position(), at) < 0.05f) {
        // Slots come top row first, left to right: the first slot of each row.
        const auto& slots = d->Slots();
        int rows = 0;
        std::vector<DisplaySlot*> firsts;
        // Starts far above any shelf, so the first slot always opens a row. After that a height
        // change of more than 5 cm opens the next one.
        float lastY = 1e9f;
        for (DisplaySlot* s : slots)
          if (std::fabs(s->GetTransform().Position().y - lastY) > 0.05f) {
            firsts.push_back(s);
            lastY = s->GetTransform().Position().y;
            ++rows;
          }
        return firsts[size_t(std::clamp(row, 0, rows - 1))];
      }
    return nullptr;
  }
  // Stocks as a box would, one unit at a time. A failed assertion here leaves only this function,
  // not the test that called it.
  void Stock(DisplaySlot* slot, int productID, int count) {
    const ProductSO* product = PriceManager::FindProduct(productID);
    ASSERT_NE(product, nullptr);
    for (int i = 0; i < count; ++i) {
      // The slot holds the units that can be seen and the inventory keeps the count on display.
      // Both are told for each unit, or customers would look for goods the slot doesn't have.
      slot->AddProduct(productID, ProductPool::Get(*product, &slot->GetTransform()));
      InventoryManager::Instance()->AddProductToDisplay(ItemQuantity(productID, 0));
    }
  }
  Customer* Send(const std::string& from = "StreetSpawn_1") {
    return CustomerManager::Instance()->SpawnCustomer(Object("Spots", from)->GetTransform().Position());
  }
  // A pooled customer's object still exists, so its pointer can be asked about after it has left.
  bool InWorld(Customer* c) { return tw::ObjectPool::Current()->IsInWorld(c->GetGameObject()); }
  template <class F>
  bool StepUntil(F&& done, float seconds) {
    // The condition is tested before each step and once more after the last, so a state reached in
    // the final frame still counts. A condition that keeps returning false simply runs the full
    // time, which some tests use to watch and collect.
    for (int i = 0; i < int(seconds / kDt); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // The texts of the bubbles riding on a customer.
  std::vector<std::string> Bubbles(Customer* c) {
    // A bubble that is switched off may still hang on the customer, so only the active ones count
    // as being said.
    std::vector<std::string> out;
    for (auto* speech : c->GetGameObject()->GetComponentsInChildren<CustomerSpeech>())
      if (speech->GetGameObject()->ActiveInHierarchy()) out.push_back(speech->Text());
    return out;
  }
  // This is a reference to the live figures; a test that compares before and after has to take a
  // copy first.
  DailyStatisticsData& Stats() { return DailyStatisticsManager::Instance()->DailyStatisticsData(); }
  void Price(int productID, float price) { PriceManager::Instance()->PriceSet(Pricing(productID, price)); }
  // Boxes of the fixtures the crowd walks round (displays and the checkout), shrunk by a little for
  // the agents' settling.
  std::vector<tw::NavObstacleBox> FixtureBoxes() {
    // Obstacles that don't carve the navigation mesh are left out, since paths aren't routed round
    // them.
    std::vector<tw::NavObstacleBox> out;
    for (auto* o : GetScene().FindObjectsOfType<tw::NavMeshObstacle>())
      if (o->Carve && (o->GetGameObject()->GetComponent<Display>() || o->GetGameObject()->Name.find("Checkout") != std::string::npos))
        out.push_back(o->WorldBox());
    return out;
  }
  // Turns the point into the box's own axes and compares it there, ignoring height. With a half
  // extent of 0.5 and a margin of 0.05, a point counts as inside when it is less than 0.45 from
  // the centre along that axis.
  static bool Inside(const tw::NavObstacleBox& b, tw::Vec3 p, float margin) {
    // The angle is negated to undo the box's own rotation.
    float r = -b.YRotation * tw::kDeg2Rad;
    float dx = p.x - b.Center.x, dz = p.z - b.Center.z;
    float lx = dx * std::cos(r) - dz * std::sin(r), lz = dx * std::sin(r) + dz * std::cos(r);
    return std::fabs(lx) < b.HalfExtents.x - margin && std::fabs(lz) < b.HalfExtents.z - margin;
  }

  std::vector<double> m_PenaltyTimes;
  int m_PointsTaken = 0;
};

TEST_F(CustomerTrip, WalksInRoundTheFixturesToTheSlotAndFacesIt) {
  DisplaySlot* slot = SlotOf("DefaultDisplay_2", 1);
  ASSERT_NE(slot, nullptr);
  Stock(slot, kOats, 10);
  Price(kOats, 3.5f);
  Customer* c = Send();
  auto boxes = FixtureBoxes();
  ASSERT_FALSE(boxes.empty());
  double start = tw::Time::GameTime();
  bool reached = StepUntil([&] {
    // Checked in every frame of the walk, since a look at the end alone would miss a customer
    // cutting through a shelf.
    for (auto& b : boxes) EXPECT_FALSE(Inside(b, c->GetTransform().Position(), 0.05f)) << "inside a fixture";
    return c->StartedShopping();
  }, 60);
  ASSERT_TRUE(reached);
  EXPECT_LE(tw::Time::GameTime() - start, 45.0);
  // Facing the slot: turned within the 0.3 s before it judged the price.
  tw::Vec3 facing = c->GetTransform().Forward(), wanted = slot->InteractionRotation() * tw::Vec3::Forward();
  // The dot product of two unit directions is the cosine of the angle between them, so 0.98 allows
  // about 11 degrees.
  EXPECT_GT(facing.x * wanted.x + facing.z * wanted.z, 0.98f);
  // The wait covers the whole visit to the slot, so the cart can be read once the customer has
  // moved on.
  ASSERT_TRUE(StepUntil([&] { return c->IsShopping() && c->Step() != Customer::TripStep::SHOPPING; }, 30));
  EXPECT_GE(c->ShoppingCart().Products.Get(kOats, 0), 1);
}

TEST_F(CustomerTrip, FiveCustomersAtOneSlotAllFinish) {
  DisplaySlot* slot = SlotOf("DefaultDisplay_2", 1);
  Stock(slot, kOats, 20);
  Price(kOats, 3.5f);
  std::vector<Customer*> five;
  // Even numbers start at StreetSpawn_2 and odd ones at StreetSpawn_1, so the customers come from
  // two sides.
  for (int i = 0; i < 5; ++i) five.push_back(Send(i % 2 ? "StreetSpawn_1" : "StreetSpawn_2"));
  bool all = StepUntil([&] {
    // A customer still on the way in isn't SHOPPING either; StartedShopping keeps it from counting
    // as finished.
    return std::all_of(five.begin(), five.end(), [](Customer* c) { return c->Step() != Customer::TripStep::SHOPPING && c->StartedShopping(); });
  }, 120);
  EXPECT_TRUE(all);
  for (Customer* c : five) EXPECT_TRUE(c->IsShopping());
}

TEST_F(CustomerTrip, AClosedStoreTurnsTheCustomerBackAtTheDoor) {
  // SetUp opened the store, so it has to be closed again before the customer sets out.
  StoreStatus::Instance()->SetIsOpen(false);
  DailyStatisticsData before = Stats();
  int points = StoreLevelManager::Instance()->CurrentPoint();
  Customer* c = Send();
  tw::Vec3 last;
  bool sawLeaving = false;
  StepUntil([&] {
    // Tested first, so that "last" stays at the final position in the street and isn't overwritten
    // by wherever the pool keeps the object.
    if (!InWorld(c)) return true;
    last = c->GetTransform().Position();
    sawLeaving |= c->Step() == Customer::TripStep::LEAVING;
    EXPECT_TRUE(Bubbles(c).empty());
    EXPECT_TRUE(c->ShoppingList().Products.Empty()) << "no list at a closed door";
    return false;
  }, 120);
  EXPECT_FALSE(InWorld(c));
  EXPECT_TRUE(sawLeaving);
  bool nearStreet = false;
  for (int i = 1; i <= 4; ++i) nearStreet |= Flat(last, Object("Spots", "StreetSpawn_" + std::to_string(i))->GetTransform().Position()) < 1.0f;
  EXPECT_TRUE(nearStreet);
  // A customer turned away at the door is not counted as a visitor, and no missing product is
  // noted.
  EXPECT_EQ(Stats().TotalCustomerCount, before.TotalCustomerCount);
  EXPECT_EQ(Stats().CouldntFindProduct, before.CouldntFindProduct);
  EXPECT_EQ(StoreLevelManager::Instance()->CurrentPoint(), points);
  EXPECT_TRUE(m_PenaltyTimes.empty());
}

TEST_F(CustomerTrip, NothingDisplayedMeansOneWanderOneComplaintOnePenalty) {
  // The test rests on a new game having bare shelves, so that is checked before anything else.
  ASSERT_FALSE(DisplayManager::Instance()->HasAnythingDisplayed());
  DailyStatisticsData before = Stats();
  Customer* c = Send();
  int lookedAround = 0;
  // The animator raises this trigger when the customer looks around, so counting it counts the
  // wanders.
  c->GetComponent<CustomerAnimator>()->onTrigger.Add(this, [&](const std::string& t) { lookedAround += t == "Looking For Product"; });
  std::vector<std::string> said;
  double leftAt = -1;
  StepUntil([&] {
    for (auto& t : Bubbles(c))
      if (said.empty() || said.back() != t) said.push_back(t);
    // Only the first frame of leaving is noted; the delay of the penalty is measured from there.
    if (c->Step() == Customer::TripStep::LEAVING && leftAt < 0) leftAt = tw::Time::RealTime();
    return leftAt >= 0;
  }, 90);
  ASSERT_GE(leftAt, 0);
  EXPECT_EQ(lookedAround, 1) << "one wander";
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "CANT FIND ANYTHING");
  EXPECT_EQ(Stats().CouldntFindProduct, before.CouldntFindProduct + 1);
  EXPECT_EQ(Stats().TotalCustomerCount, before.TotalCustomerCount + 1);
  EXPECT_EQ(Stats().SatisfiedCustomerCount, before.SatisfiedCustomerCount);
  // The penalty comes 0.5 s of real time later, paused or not.
  tw::Time::SetTimeScale(0);
  EXPECT_TRUE(m_PenaltyTimes.empty());
  Step(int(1.0f / kDt));
  ASSERT_EQ(m_PenaltyTimes.size(), 1u);
  // Two frames of tolerance: one for noticing the step and one for the timer's own frame.
  EXPECT_NEAR(m_PenaltyTimes[0] - leftAt, 0.5, 2 * kDt);
  EXPECT_EQ(m_PointsTaken, 2);
}

TEST_F(CustomerTrip, NoDisplayAtAllIsNoCrashAndNoWander) {
  // The loop runs over a copy, because RemoveDisplay shortens the manager's list.
  for (Display* d : std::vector<Display*>(DisplayManager::Instance()->Displays())) {
    DisplayManager::Instance()->RemoveDisplay(d);
    d->GetGameObject()->SetActive(false);
  }
  DailyStatisticsData before = Stats();
  Customer* c = Send();
  ASSERT_TRUE(StepUntil([&] { return c->Step() == Customer::TripStep::LEAVING; }, 60));
  EXPECT_EQ(Stats().CouldntFindProduct, before.CouldntFindProduct + 1);
  // One second is twice the penalty's delay, so a second penalty would also have time to show up.
  Step(int(1.0f / kDt));
  EXPECT_EQ(m_PenaltyTimes.size(), 1u);
}

// The cost of 3.20 plus 72 % is 5.504, so 5.50 lies at the top of the range and the oats stay on
// the shelf.
TEST_F(CustomerTrip, PricesAreJudged) {
  DisplaySlot* a = SlotOf("DefaultDisplay_2", 1);
  Stock(a, kOats, 8);
  struct Case {
    float Price;
    std::string Said;
  };
  // At the maximum price: too expensive, nothing taken, one penalty for the missing product.
  Price(kOats, 5.50f);
  DailyStatisticsData before = Stats();
  Customer* c = Send();
  std::vector<std::string> said;
  ASSERT_TRUE(StepUntil([&] {
    for (auto& t : Bubbles(c))
      if (said.empty() || said.back() != t) said.push_back(t);
    return c->Step() == Customer::TripStep::LEAVING;
  }, 90));
  ASSERT_FALSE(said.empty());
  // Only the first bubble is compared, as the customer may complain about the missing product
  // afterwards.
  EXPECT_EQ(said[0], "EXPENSIVE\nOatlark Crunch Oats");
  EXPECT_EQ(Stats().ExpensiveProducts, before.ExpensiveProducts + 1);
  EXPECT_TRUE(c->ShoppingCart().Products.Empty());
  Step(int(1.0f / kDt));
  EXPECT_EQ(m_PenaltyTimes.size(), 1u);
}

TEST_F(CustomerTrip, APriceRaisedBetweenTwoSlotsIsAComplaintAndTheFirstPriceHolds) {
  DisplaySlot* first = SlotOf("DefaultDisplay_1", 1);
  DisplaySlot* second = SlotOf("DefaultDisplay_3", 1);
  // One unit on each display and a list of two force the customer to visit both slots.
  Stock(first, kOats, 1);
  Stock(second, kOats, 1);
  Price(kOats, 3.20f);
  Customer* c = Send();
  ASSERT_TRUE(StepUntil([&] { return c->Step() == Customer::TripStep::SHOPPING; }, 60));
  ItemQuantity list;
  list.Products[kOats] = 2;
  c->SetShoppingList(list);
  // The price has to change after the first unit is in the cart and before the second slot is
  // judged, so the test waits for exactly one.
  ASSERT_TRUE(StepUntil([&] { return c->ShoppingCart().Products.Get(kOats, 0) == 1; }, 60));
  Price(kOats, 3.50f);
  std::vector<std::string> said;
  ASSERT_TRUE(StepUntil([&] {
    for (auto& t : Bubbles(c))
      if (said.empty() || said.back() != t) said.push_back(t);
    return c->Step() != Customer::TripStep::SHOPPING;
  }, 60));
  EXPECT_EQ(said, std::vector<std::string>{"CHANGE PRICE WHILE SHOPPING"});
  EXPECT_EQ(c->ShoppingCart().Products.Get(kOats, 0), 1);
  // The price is stored with the cart when the unit is taken, so the later 3.50 doesn't change the
  // bill.
  EXPECT_FLOAT_EQ(c->ShoppingCart().ProductPrice.Get(kOats, 0), 3.20f);
}

TEST_F(CustomerTrip, AProductThePlayerNeverPricedRaisesTheNoProfitWarning) {
  Stock(SlotOf("DefaultDisplay_2", 1), kOats, 3);
  // No price is set in this test on purpose: a single call to Price would count as the player's
  // own price and hide the warning.
  ASSERT_FALSE(PriceManager::Instance()->HasPriceSetByPlayer(kOats));
  int before = WarningSystem::Instance()->NoProfitWarningsShown();
  Customer* c = Send();
  ASSERT_TRUE(StepUntil([&] { return c->StartedShopping() && c->Step() != Customer::TripStep::SHOPPING; }, 90));
  EXPECT_EQ(WarningSystem::Instance()->NoProfitWarningsShown(), before + 1);
}

TEST_F(CustomerTrip, ABargainIsBoughtInBulk) {
  DisplaySlot* slot = SlotOf("DefaultDisplay_2", 1);
  Stock(slot, kOats, 12);
  // The lowered price also has to be set before the customer reaches the slot, since it is judged
  // there.
  Price(kOats, 3.00f);  // below the average cost: chance 200
  Customer* c = Send();
  ItemQuantity list;
  list.Products[kOats] = 2;
  c->SetShoppingList(list);
  // The list the door hands over is replaced once the customer is in: one product, 2 wanted.
  ASSERT_TRUE(StepUntil([&] { return c->Step() == Customer::TripStep::SHOPPING; }, 60));
  c->SetShoppingList(list);
  ASSERT_TRUE(StepUntil([&] { return c->Step() != Customer::TripStep::SHOPPING; }, 60));
  // f is drawn in [0, 1]: ceiling(200 x f x 2 / 100) units, at most 4.
  int taken = c->ShoppingCart().Products.Get(kOats, 0);
  // A share of 0.1 gives ceiling(0.4) = 1 unit and a share of 1 gives exactly 4, which are the two
  // bounds checked.
  EXPECT_GE(taken, 1);
  EXPECT_LE(taken, 4);
}

// With the share drawn as 0.6, 2 wanted at chance 200 become ceiling(2.4) = 3 units taken.
TEST_F(CustomerTrip, ABargainOfTwoWantedAtASixTenthsShareTakesThree) {
  DisplaySlot* slot = SlotOf("DefaultDisplay_2", 1);
  Stock(slot, kOats, 12);
  Price(kOats, 3.00f);
  Customer* c = Send();
  // With both ends of the range equal, the draw has only one possible result.
  c->m_ExtraPurchaseAmount = {0.6f, 0.6f};
  ItemQuantity list;
  list.Products[kOats] = 2;
  ASSERT_TRUE(StepUntil([&] { return c->Step() == Customer::TripStep::SHOPPING; }, 60));
  c->SetShoppingList(list);
  ASSERT_TRUE(StepUntil([&] { return c->Step() != Customer::TripStep::SHOPPING; }, 60));
  EXPECT_EQ(c->ShoppingCart().Products.Get(kOats, 0), 3);
  EXPECT_EQ(slot->ProductCount(), 9);
}

TEST_F(CustomerTrip, TakingUnitsAtALowSlotBendsOnceAndStandsUpOnce) {
  // Row 2 of 4 from the top: 0.54 m, between the medium-low and medium heights.
  DisplaySlot* slot = SlotOf("DefaultDisplay_2", 2);
  float h = slot->GetTransform().Position().y;
  // The height decides which pick-up clip plays, so a display of another shape should fail here
  // and not in the list of triggers.
  ASSERT_GT(h, 0.4f);
  ASSERT_LT(h, 0.8f);
  Stock(slot, kOats, 6);
  Price(kOats, 3.5f);
  Customer* c = Send();
  std::vector<std::string> triggers;
  c->GetComponent<CustomerAnimator>()->onTrigger.Add(this, [&](const std::string& t) { triggers.push_back(t); });
  ASSERT_TRUE(StepUntil([&] { return c->Step() == Customer::TripStep::SHOPPING; }, 60));
  ItemQuantity list;
  list.Products[kOats] = 3;
  c->SetShoppingList(list);
  // The count on display drops with each take, before its clip; the unit is in hand until the
  // clip releases it.
  std::vector<int> countsAtPickUp;
  int heldAtRelease = 0, heldAtEnd = 0;
  c->GetComponent<CustomerAnimator>()->onTrigger.Add(this, [&](const std::string& t) {
    if (t == "PickUpProduct_Medium") countsAtPickUp.push_back(InventoryManager::Instance()->Products().Get(kOats, 0));
  }, 1);
  c->GetComponent<CustomerAnimator>()->m_Animator->onAnimationEvent.Add(this, [&](const std::string& e) {
    // Both counters go up only while a unit is in hand: it must still be held at the moment of
    // release and be gone when the clip ends.
    heldAtRelease += e == "ReleaseItem" && c->CurrentItem() != nullptr;
    heldAtEnd += e == "AnimationFinished" && c->CurrentItem() != nullptr;
  });
  // The count is read and not assumed, because the expected values below are worked out from it.
  int displayedBefore = InventoryManager::Instance()->Products().Get(kOats, 0);
  ASSERT_TRUE(StepUntil([&] { return c->Step() != Customer::TripStep::SHOPPING; }, 60));
  EXPECT_EQ(c->ShoppingCart().Products.Get(kOats, 0), 3);
  EXPECT_EQ(InventoryManager::Instance()->Products().Get(kOats, 0), displayedBefore - 3);
  // The first take already plays its pick-up before the bend. The customer then stays down for the
  // other two and stands up once, so the bend is not repeated for each unit.
  std::vector<std::string> expected{"PickUpProduct_Medium", "Bend Down", "PickUpProduct_Medium", "PickUpProduct_Medium",
                                    "Stand Up", "Finish Animation"};
  EXPECT_EQ(triggers, expected);
  // With 6 on display the counts seen are 5, 4 and 3: the inventory has already dropped when each
  // clip starts.
  EXPECT_EQ(countsAtPickUp, (std::vector<int>{displayedBefore - 1, displayedBefore - 2, displayedBefore - 3}));
  EXPECT_EQ(heldAtRelease, 3);
  EXPECT_EQ(heldAtEnd, 0);
  EXPECT_EQ(c->CurrentItem(), nullptr) << "the last unit went into the bag";
}

TEST_F(CustomerTrip, TheBillAndTheCashHeldOut) {
  Customer* c = Send();
  ItemQuantity cart;
  cart.Products[1] = 3;
  cart.ProductPrice[1] = 1.25f;
  cart.Products[2] = 1;
  cart.ProductPrice[2] = 4.10f;
  // The cart is set directly, so the bill can be tested without walking to a shelf or a checkout.
  c->SetShoppingCart(cart);
  // 3 x 1.25 is 3.75, and 4.10 more makes 7.85.
  EXPECT_NEAR(c->TotalPrice(), 7.85f, 1e-4f);
  // The payment is random, so it is drawn repeatedly to meet the different sums.
  for (int i = 0; i < 40; ++i) {
    c->DoPayment(false);
    ASSERT_NE(c->PaymentMoney(), nullptr);
    float value = c->PaymentMoney()->GetComponent<CustomerPaymentPack>()->Value;
    // 7.85 goes up to 8 with ones, to 10 with fives or tens and then to the larger notes, or it is
    // paid exactly. The exact sum is compared with a tolerance because the bill is added up in
    // floats.
    EXPECT_TRUE(value == 8 || value == 10 || value == 20 || value == 50 || value == 100 || std::fabs(value - 7.85f) < 1e-4f) << value;
    // Handing over the money clears it, so each round starts with empty hands.
    c->HandMoney(false);
    EXPECT_EQ(c->PaymentMoney(), nullptr);
    EXPECT_FALSE(c->HandingPayment());
  }
}

TEST_F(CustomerTrip, NoFreeCheckoutMeansOneComplaintAndWandering) {
  for (Checkout* checkout : std::vector<Checkout*>(CheckoutManager::Instance()->Checkouts())) checkout->ChangeState(Checkout::State::CLOSED);
  DisplaySlot* slot = SlotOf("DefaultDisplay_2", 1);
  Stock(slot, kOats, 6);
  Price(kOats, 3.5f);
  Customer* c = Send();
  std::vector<std::string> said;
  ASSERT_TRUE(StepUntil([&] { return c->Step() == Customer::TripStep::WAITING_FOR_CHECKOUT; }, 90));
  // The customer has to be registered with the manager as waiting, not merely be in that step.
  EXPECT_EQ(CheckoutManager::Instance()->AwaitingCount(), 1);
  StepUntil([&] {
    for (auto& t : Bubbles(c))
      if (said.empty() || said.back() != t) said.push_back(t);
    // Keeps watching for the full 20 seconds, so a complaint said again after another one would
    // show up too.
    return false;
  }, 20);
  EXPECT_EQ(said, std::vector<std::string>{"FULL CHECKOUTS"});
  EXPECT_EQ(c->Step(), Customer::TripStep::WAITING_FOR_CHECKOUT);
  // Between wanders it stands a while: every whole pause lies in the 2-8 s range, give or take
  // slowing down and setting off.
  auto* agent = c->GetGameObject()->GetComponent<tw::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  std::vector<float> pauses;
  float still = 0;
  bool walked = false;
  for (int i = 0; i < int(60 / kDt); ++i) {
    Step(1);
    // Slower than 0.1 counts as standing, since an agent creeps a little while it brakes or
    // settles.
    if (agent->Velocity().Length() < 0.1f) {
      still += kDt;
      continue;
    }
    // A pause is noted only when the customer sets off again after an earlier walk. The first one,
    // which may have begun before the loop, and the last, which may be cut off by its end, are
    // left out, as are short halts under half a second.
    if (walked && still > 0.5f) pauses.push_back(still);
    still = 0;
    walked = true;
  }
  ASSERT_GE(pauses.size(), 2u) << "it wanders on after each pause";
  for (float p : pauses) {
    EXPECT_GE(p, 1.8f);
    EXPECT_LE(p, 8.6f);
  }
  EXPECT_EQ(c->Step(), Customer::TripStep::WAITING_FOR_CHECKOUT);
  // Every display picked up: nothing to wander to, and it still waits.
  for (Display* d : std::vector<Display*>(DisplayManager::Instance()->Displays())) {
    DisplayManager::Instance()->RemoveDisplay(d);
    d->GetGameObject()->SetActive(false);
  }
  // 12 seconds is longer than the longest pause of 8, so the customer tries to wander at least
  // once with nowhere to go.
  Step(int(12 / kDt));
  EXPECT_EQ(c->Step(), Customer::TripStep::WAITING_FOR_CHECKOUT);
  EXPECT_TRUE(InWorld(c));
}

TEST_F(CustomerTrip, ACheckoutBoxedUpWhileCashIsHeldOutSendsTheCustomerElsewhere) {
  ASSERT_FALSE(CheckoutManager::Instance()->Checkouts().empty());
  Checkout* checkout = CheckoutManager::Instance()->Checkouts().front();
  DisplaySlot* slot = SlotOf("DefaultDisplay_2", 1);
  Stock(slot, kOats, 6);
  Price(kOats, 3.5f);
  Customer* c = Send();
  ASSERT_TRUE(StepUntil([&] { return c->InCheckout(); }, 120));
  // A copy, so that the goods can be compared after the checkout is gone.
  ItemQuantity cart = c->ShoppingCart();
  c->DoPayment(false);
  tw::GameObject* cash = c->PaymentMoney();
  ASSERT_NE(cash, nullptr);
  // The state changes before the event is raised, so a customer who looks for another checkout in
  // response finds this one already out of use.
  checkout->ChangeState(Checkout::State::PLACING);
  CheckoutInteraction::Instance()->onCheckoutBoxed.Invoke(checkout);
  // The cash goes back to the pool; it must not stay behind in the air where the hand was.
  EXPECT_FALSE(tw::ObjectPool::Current()->IsInWorld(cash));
  EXPECT_FALSE(c->HandingPayment());
  EXPECT_FALSE(c->InCheckout());
  EXPECT_EQ(c->ShoppingCart(), cart);
  EXPECT_EQ(c->Step(), Customer::TripStep::WAITING_FOR_CHECKOUT) << "the only checkout is gone: it waits for another";
}

TEST_F(CustomerTrip, APooledCustomerComesBackEmptyHanded) {
  DisplaySlot* slot = SlotOf("DefaultDisplay_2", 1);
  Stock(slot, kOats, 6);
  Price(kOats, 3.5f);
  Customer* c = CustomerManager::Instance()->SpawnCustomer();
  ASSERT_TRUE(StepUntil([&] { return c->InCheckout(); }, 120));
  // The cash and the bubble below are given on purpose, so that the customer goes into the pool
  // with something to clear away.
  c->DoPayment(false);
  WarningSystem::Instance()->SpawnCustomerSpeech(CustomerSpeechType::THIS_IS_THEFT, &c->GetTransform());
  ASSERT_FALSE(Bubbles(c).empty());
  DayCycleManager::Instance()->FinishTheDay();
  EXPECT_FALSE(InWorld(c));
  bool back = false;
  // The spawner chooses among several prefabs, so it can take a few tries before the same object
  // comes back; 30 is the limit.
  for (int i = 0; i < 30 && !back; ++i) back = CustomerManager::Instance()->SpawnCustomer() == c;
  ASSERT_TRUE(back) << "the pool hands the same customer out again";
  // From here on, whatever the last visit left behind has to be gone, or the next visit would
  // start with a stranger's cart, cash or checkout.
  EXPECT_TRUE(Bubbles(c).empty());
  EXPECT_EQ(c->GetCheckout(), nullptr);
  EXPECT_EQ(c->PaymentMoney(), nullptr);
  EXPECT_FALSE(c->HandingPayment());
  EXPECT_TRUE(c->ShoppingCart().Products.Empty());
  EXPECT_FALSE(c->IsShopping());
}

}  // namespace
