// The customers' rules on their own: the cash handed over, the shares of a shopping list and its
// draws, and the level bands of the shipped catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "game/core/Catalogue.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerPayment.h"
#include "game/customers/LevelBands.h"
#include "game/ui/OnboardingManager.h"

using namespace tillwick;

namespace {

// Tries the payment, list and level rules without the shop scene: a bare engine holds only the
// managers a test creates, and just the last test reads shipped content. The generator is seeded
// before each fixture test, so the measured frequencies come out the same on each run. The
// tutorial's step and skip flag decide which payment rule applies, so a test creates the tutorial
// before it draws payments. CustomerManager keeps the total and the shares of its latest list, so
// they are read right after CreateShoppingList and before the next call.
class CustomerRules : public ::testing::Test {
 protected:
  void SetUp() override { tw::Random::Seed(2025); }
  OnboardingManager* Tutorial(int step, bool skip) {
    auto* o = m_Engine.GetScene().CreateObject("Onboarding")->AddComponent<OnboardingManager>();
    o->SkipOnboarding = skip;
    o->SetStep(step);
    return o;
  }
  CustomerManager* Manager() { return m_Engine.GetScene().CreateObject("Customers")->AddComponent<CustomerManager>(); }
  // The rates are percentages of the drawn variant count, for the shelves, the licensed and the
  // expected products in that order. The last argument caps the units of one product.
  static std::shared_ptr<const CustomerStrategySO> Strategy(float d, float u, float e, int variants, int count = 3) {
    auto s = std::make_shared<CustomerStrategySO>();
    s->DisplayedProductsRate = d;
    s->UnlockedProductsRate = u;
    s->ExpectedProductsRate = e;
    s->MaxProductVariantsCountToBuy = variants;
    s->MaxProductCountToBuy = count;
    return s;
  }
  tw::Engine m_Engine;
};

// How often each payment comes up over n bills of t.
std::map<float, int> Payments(float t, int n) {
  std::map<float, int> seen;
  // The map compares floats exactly, which works because a bill leads to only a few distinct sums.
  // A sum seen for the first time starts from 0.
  for (int i = 0; i < n; ++i) ++seen[CustomerPayment::GenerateRandomPayment(t)];
  return seen;
}

TEST_F(CustomerRules, BeforeTheChangeLessonsEveryPaymentNeedsChange) {
  Tutorial(10, false);
  const int n = 8000;
  std::map<float, int> seen = Payments(13.4f, n);
  EXPECT_EQ(seen.count(13.4f), 0u);
  // 14 from a 1, 15 from a 5, 20 from a 10 or a 20, then 50 and 100: 2, 2, 2, 1 and 1 eighths.
  std::map<float, double> expected{{14, 2 / 8.0}, {15, 2 / 8.0}, {20, 2 / 8.0}, {50, 1 / 8.0}, {100, 1 / 8.0}};
  int total = 0;
  for (auto& [value, count] : seen) {
    // This must come before expected[value], which would quietly add an unknown payment with a
    // share of 0.
    ASSERT_TRUE(expected.count(value)) << "unexpected payment " << value;
    // With 8000 draws a share of a quarter has a standard deviation of about 0.005, so 0.02 leaves
    // room for chance but not for a wrong weight.
    EXPECT_NEAR(double(count) / n, expected[value], 0.02) << value;
    total += count;
  }
  EXPECT_EQ(total, n);
  // A bill that is already a multiple of the note still goes up by one note, so 20 paid with tens
  // is 30. That is what makes change necessary for round bills too.
  EXPECT_FLOAT_EQ(CustomerPayment::PaymentWith(20, 10), 30);
  EXPECT_FLOAT_EQ(CustomerPayment::PaymentWith(13.4f, 1), 14);
}

TEST_F(CustomerRules, AfterTheChangeLessonsOrSkippedAThirdPayExactly) {
  // Step 11 is one past the step 10 used above; with the skip flag set, even step 0 counts as past
  // the lessons.
  for (auto [step, skip] : {std::pair{11, false}, std::pair{0, true}}) {
    SCOPED_TRACE(step);
    OnboardingManager* tutorial = Tutorial(step, skip);
    const int n = 4000;
    std::map<float, int> seen = Payments(7.85f, n);
    EXPECT_NEAR(double(seen[7.85f]) / n, 0.30, 0.025);
    for (auto& [value, count] : seen) EXPECT_GE(value, 7.85f);
    // The old tutorial is destroyed and a frame is run, so the next pass doesn't start with two of
    // them in the scene.
    m_Engine.GetScene().Destroy(tutorial->GetGameObject());
    m_Engine.Step(0.01f);
  }
}

TEST_F(CustomerRules, SharesRoundTheShelvesUpAndTheOthersDown) {
  struct Case {
    float D, U, E;
    int Total, Displayed, Unlocked, Expected;
  };
  CustomerManager* m = Manager();
  std::vector<int> shelves{1, 2, 3, 4, 5}, licensed{11, 12, 13, 14, 15}, expected{21, 22, 23, 24, 25};
  // For 5 variants, 55 % is 2.75 and becomes 3, 25 % is 1.25 and becomes 1, and 20 % is exactly 1.
  // For 3, 70 % is 2.1 and becomes 3, while 0.6 and 0.3 become 0. For 1, the halves become 1, 0
  // and 0.
  for (Case c : {Case{55, 25, 20, 5, 3, 1, 1}, Case{70, 20, 10, 3, 3, 0, 0}, Case{50, 50, 50, 1, 1, 0, 0}}) {
    SCOPED_TRACE(c.Total);
    auto strategy = Strategy(c.D, c.U, c.E, c.Total);
    // The variant count is drawn from 1 to the maximum: draw until it is the maximum.
    ItemQuantity list;
    // The totals 5, 3 and 1 differ from case to case, so a total left by the previous case can't
    // end the loop before a list is drawn.
    for (int i = 0; i < 200 && m->TotalProductCountToBuy() != c.Total; ++i) list = m->CreateShoppingList(strategy, shelves, licensed, expected);
    ASSERT_EQ(m->TotalProductCountToBuy(), c.Total);
    EXPECT_EQ(m->DisplayedShare(), c.Displayed);
    EXPECT_EQ(m->UnlockedShare(), c.Unlocked);
    EXPECT_EQ(m->ExpectedShare(), c.Expected);
    // The three pools share no id, so no draw merges with another and the size is the sum of the
    // shares.
    EXPECT_EQ(int(list.Products.Size()), c.Displayed + c.Unlocked + c.Expected);
  }
}

TEST_F(CustomerRules, ListsDrawFromEachPoolOnceInOrder) {
  CustomerManager* m = Manager();
  auto strategy = Strategy(100, 100, 0, 3, 4);
  std::vector<int> shelves{1, 2, 3, 4, 5}, licensed{11, 12, 13, 14, 15};
  std::set<size_t> sizes;
  for (int i = 0; i < 300; ++i) {
    ItemQuantity list = m->CreateShoppingList(strategy, shelves, licensed, {});
    if (m->TotalProductCountToBuy() != 3) continue;
    // At 100 % each, a total of 3 takes three products from both pools, which makes six.
    ASSERT_EQ(list.Products.Size(), 6u);
    std::vector<int> keys = list.Products.Keys();
    for (size_t k = 0; k < 3; ++k) EXPECT_LT(keys[k], 10) << "the shelves' products come first";
    for (size_t k = 3; k < 6; ++k) EXPECT_GT(keys[k], 10);
  }
  // Overlapping pools: a product drawn twice counts once.
  const std::vector<int> few{1, 2, 3}, overlap{1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 500; ++i) {
    ItemQuantity list = m->CreateShoppingList(strategy, few, overlap, {});
    // All of the small pool is taken, then three of the six in the other. The size is 3 when the
    // same three come up and 6 when none does, each 1 chance in 20, so 500 lists are enough to
    // meet both.
    if (m->TotalProductCountToBuy() == 3) sizes.insert(list.Products.Size());
    EXPECT_TRUE(list.ProductPrice.Empty());
    for (auto& [id, count] : list.Products) {
      EXPECT_GE(count, 1);
      // The cap of 4 also holds for a product drawn from both pools, so its counts are not added
      // together.
      EXPECT_LE(count, 4);
    }
  }
  EXPECT_EQ(*sizes.begin(), 3u);
  EXPECT_EQ(*sizes.rbegin(), 6u);
}

TEST_F(CustomerRules, PoolDrawsAreDistinctAndLeaveThePoolAlone) {
  const std::vector<int> pool{7, 8, 9};
  EXPECT_TRUE(CustomerManager::GetRandomProducts(pool, 0).empty());
  EXPECT_TRUE(CustomerManager::GetRandomProducts({}, 3).empty());
  std::vector<int> all = CustomerManager::GetRandomProducts(pool, 5);
  // The draw order is random, so the result is sorted before it is compared with the pool.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, pool);
  EXPECT_EQ(CustomerManager::GetRandomProducts(pool, 2).size(), 2u);
  EXPECT_EQ(pool, (std::vector<int>{7, 8, 9}));
}

TEST(CustomerBands, ShippedBandsByLevel) {
  auto loaded = Catalogue::LoadFromDirectory(std::string(TW_CONTENT_DIR) + "/catalogue");
  ASSERT_TRUE(loaded.Value);
  const Catalogue& c = *loaded.Value;
  // The two kinds of entry name their level range differently, so each lookup is told which field
  // to read.
  auto spawnRange = [](const CustomerSpawnSettingSO& s) { return s.PlayerLevelRange; };
  auto strategyRange = [](const CustomerStrategySO& s) { return s.LevelRange; };
  auto spawn4 = EntryForLevel(c.SpawnSettings, 4, spawnRange);
  EXPECT_EQ(spawn4->SpawnTimeRange, (tw::Vec2{11, 18}));
  auto strategy4 = EntryForLevel(c.Strategies, 4, strategyRange);
  EXPECT_EQ(strategy4->DisplayedProductsRate, 70);
  EXPECT_EQ(strategy4->UnlockedProductsRate, 20);
  EXPECT_EQ(strategy4->ExpectedProductsRate, 10);
  // Above every band: the last entries.
  EXPECT_EQ(EntryForLevel(c.SpawnSettings, 1000, spawnRange), c.SpawnSettings.back());
  EXPECT_EQ(EntryForLevel(c.Strategies, 1000, strategyRange), c.Strategies.back());
}

}  // namespace
