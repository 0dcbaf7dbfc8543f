// Play tests of product licences in the store scene: the product lists of a new game and of a
// grown store, buying a licence and what follows it (the products, the two notices, the save),
// and the faults the licences guard against.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/IDManager.h"
#include "game/growth/NewProductLicenseCanvas.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/growth/PurchasedLicenseIndicator.h"
#include "game/growth/StoreLevelManager.h"
#include "tests/game/pricing/PricingSceneFixture.h"

using namespace tillwick;
using tillwick::testing::PricingScene;
using JsonDoc = nlohmann::json;

namespace {

std::vector<int> Range(int first, int last) {
  std::vector<int> ids(size_t(last - first + 1));
  std::iota(ids.begin(), ids.end(), first);
  return ids;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class Licences : public PricingScene {
 protected:
  ProductLicenseManager& Manager() { return *ProductLicenseManager::Instance(); }
  NewProductLicenseCanvas& NewProducts() { return *m_Engine.GetScene().FindObjectOfType<NewProductLicenseCanvas>(); }
  PurchasedLicenseIndicator& Indicator() { return *m_Engine.GetScene().FindObjectOfType<PurchasedLicenseIndicator>(); }
  void LoadLevel(int level, JsonDoc progression = JsonDoc::object()) {
    progression["CurrentStoreLevel"] = level;
    LoadFrom({{"Progression", progression}});
  }
  // Points enough to leave the current level.
  void LevelUp() {
    StoreLevelManager* levels = StoreLevelManager::Instance();
    levels->AddPoint(levels->NextLevelRequirement() - levels->CurrentPoint() + 1);
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (tw::UIText* t : NewProducts().Lines()) out.push_back(t->Text);
    return out;
  }
};

TEST_F(Licences, NewGameOwnsTheStartingLicence) {
  LoadNewGame();
  EXPECT_EQ(Manager().UnlockedLicenses(), (std::vector<int>{0}));
  EXPECT_EQ(SaveManager::Instance()->Progression.UnlockedLicenses, (std::vector<int>{0}));  // the saved list itself
  EXPECT_EQ(Manager().UnlockedLicenseCount(), 0);
  EXPECT_TRUE(Manager().IsLicenseUnlocked(0));
  EXPECT_FALSE(Manager().IsLicenseUnlocked(1));
  EXPECT_EQ(Manager().UnlockedProducts(), Range(1, 6));
  EXPECT_EQ(Manager().ProductsExpectedByLevel(), Range(1, 6));
  const std::vector<int>& all = Manager().AllPoducts();
  ASSERT_EQ(all.size(), 41u);
  EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 30),
            Join({Range(1, 6), Range(35, 38), Range(21, 24), Range(11, 14), Range(7, 10), Range(29, 32), Range(25, 28)}));
  ASSERT_EQ(Manager().Licenses().size(), 11u);
  EXPECT_EQ(Manager().Licenses()[1]->LicenseName, "Fresh Produce");
}

TEST_F(Licences, CustomersExpectEveryLicenceTheLevelReaches) {
  LoadLevel(3);
  // Owned or not: Corner Pantry, Fresh Produce and Dairy Chiller.
  EXPECT_EQ(Manager().ProductsExpectedByLevel(), Join({Range(1, 6), Range(35, 38), Range(21, 24)}));
  EXPECT_EQ(Manager().UnlockedProducts(), Range(1, 6));
  LevelUp();
  ASSERT_EQ(StoreLevelManager::Instance()->CurrentLevel(), 4);
  EXPECT_EQ(Manager().ProductsExpectedByLevel(), Join({Range(1, 6), Range(35, 38), Range(21, 24), Range(11, 14)}));
  // A level lost takes nothing back.
  StoreLevelManager::Instance()->RemovePoint(StoreLevelManager::Instance()->CurrentPoint());
  ASSERT_EQ(StoreLevelManager::Instance()->CurrentLevel(), 3);
  EXPECT_EQ(Manager().ProductsExpectedByLevel().size(), 18u);
}

TEST_F(Licences, BuyingAddsTheProductsAndAnnouncesThem) {
  LoadLevel(2);
  std::vector<int> bought;
  Manager().onLicensePurchased.Add(this, [&](int id) { bought.push_back(id); });
  ASSERT_TRUE(Manager().PurchaseLicense(1));
  EXPECT_EQ(bought, (std::vector<int>{1}));
  EXPECT_EQ(Manager().UnlockedLicenses(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Manager().UnlockedLicenseCount(), 1);
  EXPECT_EQ(Manager().UnlockedProducts(), Join({Range(1, 6), Range(35, 38)}));
  // "Purchased Fresh Produce" and a window of its four products.
  Seconds(0.5f);
  EXPECT_TRUE(Indicator().Group()->ActiveSelf());
  EXPECT_EQ(Indicator().Text()->Text, "Purchased Fresh Produce");
  ASSERT_TRUE(NewProducts().Busy());
  EXPECT_TRUE(NewProducts().Window()->ActiveSelf());
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  const ProductSO* first = IDManager::Instance()->ProductSO(35);
  float size = NewProducts().Lines()[0]->FontSize * NewProducts().m_ProductTypeTextSize;
  EXPECT_EQ(lines[0], first->ProductBrand + "<size=" + Extensions::FormatGeneral(size) + "><color=#F2C14E> " + first->ProductName);
  // Both go once their time is up.
  Seconds(5);
  EXPECT_FALSE(Indicator().Group()->ActiveSelf());
  EXPECT_FALSE(NewProducts().Window()->ActiveSelf());
  EXPECT_FALSE(NewProducts().Busy());
  // Owned after a reload, products and all.
  SaveAndReload();
  EXPECT_EQ(Manager().UnlockedLicenses(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Manager().UnlockedProducts(), Join({Range(1, 6), Range(35, 38)}));
}

TEST_F(Licences, QuickPurchasesShowTheirWindowsInTurn) {
  LoadLevel(5);
  ASSERT_TRUE(Manager().PurchaseLicense(1));
  ASSERT_TRUE(Manager().PurchaseLicense(2));
  Step();
  EXPECT_EQ(NewProducts().ShownLicense(), 1);
  EXPECT_EQ(NewProducts().Queue(), (std::deque<int>{2}));
  EXPECT_EQ(Indicator().Text()->Text, "Purchased Fresh Produce");
  // Frame by frame: the first window closes, the second opens a queue interval later.
  int closed = -1, opened = -1;
  for (int frame = 0; frame < 600 && opened < 0; ++frame) {
    Step();
    if (closed < 0 && !NewProducts().Busy()) closed = frame;
    if (closed >= 0 && NewProducts().ShownLicense() == 2) opened = frame;
  }
  ASSERT_GE(closed, 0);
  ASSERT_GE(opened, 0);
  EXPECT_NEAR((opened - closed) * kDt, NewProducts().m_LicenseQueueInterval, 2 * kDt);
  EXPECT_EQ(Lines().size(), 4u);
  EXPECT_TRUE(NewProducts().Queue().empty());
  Seconds(1);
  EXPECT_EQ(Indicator().Text()->Text, "Purchased Dairy Chiller");
}

TEST_F(Licences, OwnedOrUnknownLicencesAreNotBoughtAgain) {
  LoadLevel(2);
  std::vector<int> bought;
  Manager().onLicensePurchased.Add(this, [&](int id) { bought.push_back(id); });
  m_Log.Expect("the licence 0 is already owned");
  m_Log.Expect("there is no licence 42 to purchase");
  EXPECT_FALSE(Manager().PurchaseLicense(0));
  EXPECT_FALSE(Manager().PurchaseLicense(42));
  EXPECT_EQ(Manager().UnlockedLicenses(), (std::vector<int>{0}));
  EXPECT_TRUE(bought.empty());
}

TEST_F(Licences, NoticesWithoutTheirPartsSayWhy) {
  LoadLevel(2);
  // A licence of a catalogue that lists no products: the window says so and shows nothing.
  auto catalogue = std::make_shared<Catalogue>(*IDManager::Instance()->GetCatalogue());
  auto empty = std::make_shared<ProductLicenseSO>();
  empty->ID = 50;
  empty->LicenseName = "Empty Shelf";
  catalogue->ProductLicenses.push_back(empty);
  IDManager::Instance()->SetCatalogue(catalogue);
  m_Log.Expect("Purchased product license has no products");
  NewProducts().Show(50);
  EXPECT_FALSE(NewProducts().Busy());
  EXPECT_TRUE(NewProducts().Queue().empty());
  // An indicator whose text element is missing shows its group and says the text is null.
  m_Engine.GetScene().BeginBatch();
  tw::GameObject* object = m_Engine.GetScene().CreateObject("BrokenIndicator");
  auto* broken = object->AddComponent<PurchasedLicenseIndicator>();
  broken->m_GroupPath = "LicenseNotices/Purchased";
  broken->m_TextPath = "LicenseNotices/Purchased/Missing";
  m_Engine.GetScene().EndBatch();
  Step();
  m_Log.Expect("!!Text is null!!");
  broken->Show(1);
  EXPECT_TRUE(broken->Busy());
  EXPECT_EQ(broken->Text(), nullptr);
}

}  // namespace
