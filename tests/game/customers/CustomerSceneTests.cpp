// Customers in "Main Scene" as shipped, at a fixed step and a fixed seed: a day's spawning from the
// store's opening to the latest hour, the trip to the door and back, the rescue customer of a broke
// store, the day's end, and the tutorial's first customer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/core/MoneyManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerGenerator.h"
#include "game/customers/CustomerManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreStatus.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/ProductPool.h"
#include "game/pricing/PriceManager.h"
#include "game/ui/OnboardingManager.h"
#include "tests/content/StoreSceneFixture.h"

using namespace tillwick;

namespace {

float Flat(tw::Vec3 a, tw::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class CustomerScene : public tw::test::StoreSceneTest {
 protected:
  void SetUp() override {
    tw::Random::Seed(7);
    ClearSaves();
    StoreSceneTest::SetUp();
    SettleNavigation();
  }
  void TearDown() override {
    tw::Time::SetTimeScale(1);
    StoreSceneTest::TearDown();
  }
  CustomerManager& Manager() { return *CustomerManager::Instance(); }
  CustomerGenerator& Generator() { return *CustomerGenerator::Instance(); }
  tw::Vec3 Spot(const std::string& name) { return Object("Spots", name)->GetTransform().Position(); }
  bool InWorld(Customer* c) { return tw::ObjectPool::Current()->IsInWorld(c->GetGameObject()); }
  bool NearAStreetPoint(tw::Vec3 p) {
    for (int i = 1; i <= 4; ++i)
      if (Flat(p, Spot("StreetSpawn_" + std::to_string(i))) < 1.0f) return true;
    return false;
  }
  // Units on the first slot of the new game's middle shelf, as a box would put them.
  void StockOneShelf(int productID, int count) {
    const ProductSO* product = PriceManager::FindProduct(productID);
    ASSERT_NE(product, nullptr);
    DisplaySlot* slot = DisplayManager::Instance()->Displays().front()->Slots().front();
    for (int i = 0; i < count; ++i) {
      slot->AddProduct(productID, ProductPool::Get(*product, &slot->GetTransform()));
      InventoryManager::Instance()->AddProductToDisplay(ItemQuantity(productID, 0));
    }
  }
  int Tracked() { return int(Manager().ActiveCustomers().size()); }
};

TEST_F(CustomerScene, SceneIsWiredAsAuthored) {
  EXPECT_EQ(Generator().m_CustomerPrefabs.size(), 3u);
  EXPECT_EQ(Generator().SpawningTransforms.size(), 4u);
  ASSERT_NE(Manager().m_StoreDoor, nullptr);
  EXPECT_EQ(Manager().m_StoreDoor->GetGameObject()->Name, "DoorPoint");
  EXPECT_EQ(Manager().m_LatestTimeToSpawnCustomer, 7);
  EXPECT_FALSE(Manager().m_AM);
  // The latest hour comes before closing, or the routine would sleep over the day's end.
  DayCycleManager* day = DayCycleManager::Instance();
  int latest24 = Manager().m_LatestTimeToSpawnCustomer % 12 + (Manager().m_AM ? 0 : 12);
  EXPECT_LT(latest24, day->ClosingHour());
  EXPECT_GE(latest24, day->OpeningHour());
  EXPECT_FALSE(Manager().CanSpawnCustomer());
  EXPECT_EQ(Tracked(), 0);
}

TEST_F(CustomerScene, ADayOfCustomersComesToTheDoorAndGoes) {
  StockOneShelf(1, 6);
  StoreStatus::Instance()->SetIsOpen(true);
  // The first customer comes at once, at a street point.
  ASSERT_EQ(Tracked(), 1);
  Customer* first = Manager().ActiveCustomers().front().Get();
  EXPECT_TRUE(NearAStreetPoint(first->GetTransform().Position()));
  EXPECT_EQ(first->Step(), Customer::TripStep::GOING_TO_STORE);
  // A second true changes nothing: still one routine.
  Manager().SetCanSpawnCustomer(true);
  EXPECT_EQ(Tracked(), 1);

  float nearestDoor = 1e9f;
  ItemQuantity list;
  tw::Vec3 last;
  std::vector<double> spawnTimes{tw::Time::GameTime()};
  int before = Tracked();
  bool served = false;
  for (int frame = 0; frame < int(150 / kDt) && InWorld(first); ++frame) {
    last = first->GetTransform().Position();
    nearestDoor = std::min(nearestDoor, Flat(last, Spot("DoorPoint")));
    // The list as the door handed it over, before anything was taken off it.
    if (first->Step() == Customer::TripStep::SHOPPING && list.Products.Empty()) list = first->ShoppingList();
    // Nobody runs the checkout yet: served as soon as it hands over its cart.
    if (first->InCheckout() && !served) {
      served = true;
      first->FinishShopping(false);
    }
    Step();
    if (Tracked() != before) {
      spawnTimes.push_back(tw::Time::GameTime());
      before = Tracked();
    }
  }
  EXPECT_FALSE(InWorld(first)) << "the first customer is back in the pool";
  while (spawnTimes.size() < 5 && tw::Time::GameTime() < spawnTimes.front() + 120) {
    Step();
    if (Tracked() != before) {
      spawnTimes.push_back(tw::Time::GameTime());
      before = Tracked();
    }
  }
  EXPECT_LT(nearestDoor, 0.8f);
  // Only the one product is on display, and the level's strategy draws from the shelves alone.
  ASSERT_EQ(list.Products.Size(), 1u);
  EXPECT_EQ(list.Products.FirstKey(), 1);
  EXPECT_TRUE(list.ProductPrice.Empty());
  EXPECT_TRUE(NearAStreetPoint(last));

  ASSERT_GE(spawnTimes.size(), 4u);
  for (size_t i = 1; i < spawnTimes.size(); ++i) {
    double wait = spawnTimes[i] - spawnTimes[i - 1];
    EXPECT_GE(wait, 14 - kDt);
    EXPECT_LE(wait, 22 + 2 * kDt);
  }
  // Paused, nobody comes.
  tw::Time::SetTimeScale(0);
  int paused = Tracked();
  Step(int(40 / kDt));
  EXPECT_EQ(Tracked(), paused);

  // The console sees them.
  auto state = tw::CommandRegistry::Get().State()["customers"];
  EXPECT_EQ(state["spawning"], true);
  EXPECT_GE(state["active"].get<int>(), 1);
  EXPECT_EQ(state["band"]["level"], 1);
}

TEST_F(CustomerScene, OpeningAfterTheLatestHourStartsNothing) {
  // The store opened in the morning with spawning off, closed, and opened again at 7:30 PM.
  StoreStatus::Instance()->SetIsOpen(true);
  Manager().SetCanSpawnCustomer(false);
  std::string why;
  ASSERT_TRUE(DayCycleManager::Instance()->AdvanceClockTo(11.5f * 3600, why)) << why;
  StoreStatus::Instance()->SetIsOpen(false);
  int before = Tracked();
  StoreStatus::Instance()->SetIsOpen(true);
  Step(3);
  EXPECT_FALSE(Manager().Generating());
  EXPECT_FALSE(Manager().CanSpawnCustomer());
  EXPECT_EQ(Tracked(), before);
}

TEST_F(CustomerScene, AtTheLatestHourABrokeStoreGetsOneCustomerAnHour) {
  StoreStatus::Instance()->SetIsOpen(true);
  ASSERT_TRUE(Manager().Generating());
  MoneyManager::Instance()->SetMoney(0);
  Step();
  int before = Tracked();
  std::string why;
  ASSERT_TRUE(DayCycleManager::Instance()->AdvanceClockTo(11 * 3600, why)) << why;  // 7 PM
  EXPECT_FALSE(Manager().CanSpawnCustomer());
  EXPECT_FALSE(Manager().Generating());
  EXPECT_EQ(Tracked(), before + 1);
  Step(int(20 / kDt));
  EXPECT_EQ(Tracked(), before + 1) << "no routine after the latest hour";
  ASSERT_TRUE(DayCycleManager::Instance()->AdvanceClockTo(12 * 3600, why)) << why;  // 8 PM, closing
  Step(3);
  EXPECT_EQ(Tracked(), before + 2) << "one rescue customer at closing, however often the hour is raised";
  EXPECT_GT(Manager().CustomersInWorld(), 0);

  DayCycleManager::Instance()->FinishTheDay();
  EXPECT_EQ(Manager().CustomersInWorld(), 0);
  EXPECT_EQ(Tracked(), 0);
}

TEST_F(CustomerScene, TheTutorialsFirstCustomerLetsTheOthersIn) {
  OnboardingManager* tutorial = OnboardingManager::Instance();
  tutorial->SkipOnboarding = false;
  tutorial->SetStep(OnboardingSteps::OpenStore);
  StoreStatus::Instance()->SetIsOpen(true);
  Step(3);
  EXPECT_EQ(Generator().ActiveCount(), 0);
  EXPECT_FALSE(Manager().CanSpawnCustomer());

  tutorial->NextStep(0, false);  // the store is open: the step that waits for the first customer
  EXPECT_EQ(tutorial->Step(), OnboardingSteps::WaitForCustomer);
  EXPECT_TRUE(Manager().CanSpawnCustomer());
  // The tutorial's own customer, at StreetSpawn_1 and not tracked, and the routine's first.
  EXPECT_EQ(Generator().ActiveCount(), 2);
  EXPECT_EQ(Tracked(), 1);
  bool atFirstPoint = false;
  for (tw::Transform* child : Generator().GetTransform().Children())
    atFirstPoint |= Flat(child->Position(), Spot("StreetSpawn_1")) < 0.5f;
  EXPECT_TRUE(atFirstPoint);
}

TEST_F(CustomerScene, ConsoleSpawnsAndSwitches) {
  auto& console = tw::CommandRegistry::Get();
  EXPECT_TRUE(console.Execute("customers.spawn 3").Ok);
  EXPECT_EQ(Tracked(), 3);
  EXPECT_FALSE(console.Execute("customers.spawn 0").Ok);
  EXPECT_TRUE(console.Execute("customers.spawning on").Ok);
  EXPECT_TRUE(Manager().Generating());
  EXPECT_EQ(Tracked(), 4);
  EXPECT_GT(console.State()["customers"]["next_spawn_seconds"].get<float>(), 13.9f);
  auto each = console.State()["customers"]["customers"];
  ASSERT_EQ(each.size(), 4u);
  EXPECT_EQ(each[0]["step"], "going_to_store");
  EXPECT_TRUE(each[0]["checkout"].is_null());
  EXPECT_TRUE(console.Execute("customers.spawning off").Ok);
  EXPECT_FALSE(Manager().Generating());
}

}  // namespace
