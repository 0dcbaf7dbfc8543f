// Play tests of the licences tab in the computer's Licenses window: the items a store sees, the
// purchase button's rule, buying through the button (the booking, the statement's upgrade line,
// the list closing up, the notices) and through the console, and what a reload keeps.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollList.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/growth/LicenseItem.h"
#include "game/growth/LicensesTab.h"
#include "game/growth/NewProductLicenseCanvas.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/growth/PurchasedLicenseIndicator.h"
#include "game/growth/StoreLevelManager.h"
#include "tests/game/pricing/PricingSceneFixture.h"

using namespace tillwick;
using tillwick::testing::PricingScene;
using JsonDoc = nlohmann::json;

namespace {

constexpr const char* kWindow = "Desktop/ShopPanel/ShopSubPanel/Office/Windows/Licenses";

class LicencesTab : public PricingScene {
 protected:
  void LoadStore(int level, float money = 1000, JsonDoc more = JsonDoc::object()) {
    more["CurrentStoreLevel"] = level;
    more["Money"] = money;
    LoadFrom({{"Progression", more}});
    Tab = m_Engine.GetScene().FindObjectOfType<LicensesTab>();
    ASSERT_NE(Tab, nullptr);
  }
  // The desktop as the O key shows it, then the Office panel's Licenses app.
  void OpenLicences() {
    Key(tw::KeyCode::O);
    ASSERT_TRUE(Click("Desktop/ShopPanel/SideBar/OfficeButton"));
    ASSERT_TRUE(Click("Desktop/ShopPanel/ShopSubPanel/Office/Apps/Licenses"));
    ASSERT_TRUE(UI(kWindow)->ActiveInHierarchy());
  }
  void Key(tw::KeyCode key) {
    tw::Input::Current()->QueueKey(key, true);
    Step();
    tw::Input::Current()->QueueKey(key, false);
    Step();
  }
  bool Click(const std::string& path) { return ClickElement(UI(path)); }
  bool ClickElement(tw::UIElement* e) {
    if (!e || !tw::UICanvas::Current()->Click(e)) return false;
    Step(3);
    return true;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (LicenseItem* item : Tab->Items()) out.push_back(item->m_NameText->Text);
    return out;
  }
  static std::vector<std::string> Numbered(int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(" Product License " + std::to_string(i));
    return out;
  }
  LicensesTab* Tab = nullptr;
};

TEST_F(LicencesTab, ListsEveryLicenceForSaleByPosition) {
  LoadStore(1);
  OpenLicences();
  // The tab sits in the window's content.
  EXPECT_TRUE(UI(std::string(kWindow) + "/Content/LicensesTab/List")->ActiveInHierarchy());
  EXPECT_EQ(Names(), Numbered(10));
  LicenseItem* first = Tab->Items()[0];
  EXPECT_EQ(first->LicenseID(), 1);
  EXPECT_EQ(first->m_LicenseNameText->Text, "Fresh Produce");
  EXPECT_EQ(first->m_CostText->PlainText(), "$250.00");
  EXPECT_EQ(first->m_RequiredLevelText->Text, "Required Store Level: 2");
  ASSERT_EQ(first->ProductLines().size(), 4u);
  EXPECT_EQ(first->ProductLines()[0]->Text, IDManager::Instance()->ProductSO(35)->ComplexName(first->ProductLines()[0]->FontSize));
  // Level 1: out of reach, in the not-reached colour, the button not pressable.
  EXPECT_EQ(first->m_RequiredLevelLabel->BackgroundColor, Tab->m_NotReachedColor);
  EXPECT_FALSE(first->m_PurchaseButton->Interactable);
  EXPECT_EQ(first->m_PurchaseButtonText->Text, "PURCHASE");
  // Pressing it anyway changes nothing.
  ASSERT_TRUE(ClickElement(first->m_PurchaseButton));
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), 1000);
  EXPECT_FALSE(ProductLicenseManager::Instance()->IsLicenseUnlocked(1));
  // Items grow with their lines: four products need more room than the authored two.
  EXPECT_GT(first->Item->SizeDelta.y, 200);
  EXPECT_EQ(UI(std::string(kWindow) + "/Content/LicensesTab/AllPurchased")->ActiveSelf(), false);
}

TEST_F(LicencesTab, TheButtonFollowsTheMoneyAndTheLevel) {
  LoadStore(2, 200);  // the level, not the money
  LicenseItem* first = Tab->Items()[0];
  EXPECT_EQ(first->m_RequiredLevelLabel->BackgroundColor, Tab->m_ReachedColor);
  EXPECT_FALSE(first->m_PurchaseButton->Interactable);
  ASSERT_TRUE(Command("money.add 50").Ok);  // exactly the cost
  EXPECT_TRUE(first->m_PurchaseButton->Interactable);
  ASSERT_TRUE(Command("money.add -0.01").Ok);
  EXPECT_FALSE(first->m_PurchaseButton->Interactable);
  // Dairy Chiller (level 3) turns reachable when the store levels up.
  LicenseItem* second = Tab->Items()[1];
  EXPECT_EQ(second->m_RequiredLevelLabel->BackgroundColor, Tab->m_NotReachedColor);
  StoreLevelManager* levels = StoreLevelManager::Instance();
  levels->AddPoint(levels->NextLevelRequirement() + 1);
  ASSERT_EQ(levels->CurrentLevel(), 3);
  EXPECT_EQ(second->m_RequiredLevelLabel->BackgroundColor, Tab->m_ReachedColor);
}

TEST_F(LicencesTab, BuyingThroughTheButton) {
  LoadStore(2);
  OpenLicences();
  std::vector<std::pair<float, MoneyManager::TransitionType>> booked;
  MoneyManager::Instance()->onMoneyTransition.Add(this, [&](float a, MoneyManager::TransitionType t) { booked.push_back({a, t}); });
  LicenseItem* first = Tab->Items()[0];
  ASSERT_TRUE(first->m_PurchaseButton->Interactable);
  ASSERT_TRUE(ClickElement(first->m_PurchaseButton));

  ASSERT_EQ(booked.size(), 1u);
  EXPECT_FLOAT_EQ(booked[0].first, -250);
  EXPECT_EQ(booked[0].second, MoneyManager::TransitionType::UPGRADE_COSTS);
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), 750);
  EXPECT_FLOAT_EQ(DailyStatisticsManager::Instance()->DailyStatisticsData().UpgradeCosts, -250);
  ProductLicenseManager* licences = ProductLicenseManager::Instance();
  EXPECT_EQ(licences->UnlockedLicenses(), (std::vector<int>{0, 1}));
  std::vector<int> expected{1, 2, 3, 4, 5, 6, 35, 36, 37, 38};
  EXPECT_EQ(licences->UnlockedProducts(), expected);
  // Off the list, the rest numbered again from 1.
  EXPECT_EQ(Tab->ItemFor(1), nullptr);
  EXPECT_EQ(Names(), Numbered(9));
  EXPECT_EQ(Tab->Items()[0]->m_LicenseNameText->Text, "Dairy Chiller");
  auto* list = tw::UICanvas::Current()->Find<tw::UIScrollList>(std::string(kWindow) + "/Content/LicensesTab/List");
  EXPECT_EQ(list->ActiveRows().size(), 9u);
  // The two notices.
  auto* indicator = m_Engine.GetScene().FindObjectOfType<PurchasedLicenseIndicator>();
  auto* window = m_Engine.GetScene().FindObjectOfType<NewProductLicenseCanvas>();
  EXPECT_EQ(indicator->Text()->Text, "Purchased Fresh Produce");
  EXPECT_TRUE(indicator->Group()->ActiveSelf());
  EXPECT_EQ(window->ShownLicense(), 1);
  EXPECT_EQ(window->Lines().size(), 4u);

  // The day's statement counts it as an upgrade.
  ASSERT_TRUE(Command("day.finish force").Ok);
  Seconds(3);
  EXPECT_EQ(Text("DailyStatistics/Screen/Card/TodayPage/Row3/Upgrades/Value")->PlainText(), "-$250.00");
  // A reload keeps it owned and off the list.
  ASSERT_TRUE(Command("day.next").Ok);
  LoadScene();
  Tab = m_Engine.GetScene().FindObjectOfType<LicensesTab>();
  EXPECT_TRUE(ProductLicenseManager::Instance()->IsLicenseUnlocked(1));
  EXPECT_EQ(Names(), Numbered(9));
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), 750);
}

TEST_F(LicencesTab, ASecondPressChargesNothing) {
  LoadStore(2);
  LicenseItem* first = Tab->Items()[0];
  first->Purchase();
  EXPECT_TRUE(first->Purchased());
  EXPECT_EQ(first->m_PurchaseButtonText->Text, "PURCHASED");
  EXPECT_FALSE(first->m_PurchaseButton->Interactable);
  first->Purchase();  // a press queued before the item left
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), 750);
  EXPECT_EQ(ProductLicenseManager::Instance()->UnlockedLicenses(), (std::vector<int>{0, 1}));
}

TEST_F(LicencesTab, TheConsoleBuysAsTheButtonDoes) {
  LoadStore(2, 300);
  struct Case {
    const char* Line;
    bool Ok;
    const char* Answer;
  };
  for (Case c : {Case{"licence.buy 2", false, "Dairy Chiller needs store level 3 (the store is at level 2)"},
                 Case{"licence.buy 0", false, "Corner Pantry is already owned"},
                 Case{"licence.buy 77", false, "there is no licence 77"},
                 Case{"licence.buy 1", true, "bought Fresh Produce for $250.00; the balance is $50.00"},
                 Case{"licence.buy 1", false, "Fresh Produce is already owned"}}) {
    tw::CommandResult r = Command(c.Line);
    EXPECT_EQ(r.Ok, c.Ok) << c.Line;
    ASSERT_FALSE(r.Lines.empty()) << c.Line;
    EXPECT_NE(r.Lines[0].find(c.Answer), std::string::npos) << c.Line << ": " << r.Lines[0];
  }
  EXPECT_EQ(Names(), Numbered(9));
  // The state report: owned, and what is for sale with whether it can be bought now.
  nlohmann::ordered_json state = State("licences");
  EXPECT_EQ(state["owned"], nlohmann::ordered_json::array({0, 1}));
  EXPECT_EQ(state["count"], 1);
  ASSERT_EQ(state["buyable"].size(), 9u);
  EXPECT_EQ(state["buyable"][0]["name"], "Dairy Chiller");
  EXPECT_EQ(state["buyable"][0]["can_buy"], false);
  nlohmann::ordered_json prices = State("prices");
  ASSERT_EQ(prices.size(), 10u);
  EXPECT_EQ(prices["1"]["judgement"], "CHEAP");
  EXPECT_DOUBLE_EQ(prices["1"]["market_cost"].get<double>(), 3.2);
  EXPECT_EQ(prices["35"]["set_by_player"], false);
}

TEST_F(LicencesTab, EveryLicenceOwnedShowsTheMessage) {
  LoadStore(20, 100000, {{"UnlockedLicenses", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}});
  EXPECT_EQ(Names(), Numbered(1));
  ASSERT_TRUE(Command("licence.buy 10").Ok);
  EXPECT_TRUE(Tab->Items().empty());
  EXPECT_TRUE(UI(std::string(kWindow) + "/Content/LicensesTab/AllPurchased")->ActiveSelf());
  // After a reload the list starts empty and says so.
  SaveAndReload();
  Tab = m_Engine.GetScene().FindObjectOfType<LicensesTab>();
  EXPECT_TRUE(Tab->Items().empty());
  EXPECT_TRUE(UI(std::string(kWindow) + "/Content/LicensesTab/AllPurchased")->ActiveSelf());
}

}  // namespace
