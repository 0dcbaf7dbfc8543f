// Sitting at the computer and leaving it, the desktop's switchers, the cart window's closing
// animation and typing into the desktop's fields, played in the store scene.
#include <cmath>

#include "engine/console/Console.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pause.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIKeypad.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIText.h"
#include "game/computer/AppWindow.h"
#include "game/computer/BaseWindow.h"
#include "game/computer/ComputerOperatingSystem.h"
#include "game/computer/TabManager.h"
#include "game/computer/WindowTab.h"
#include "game/player/InteractionHintsManager.h"
#include "tests/game/computer/ComputerFixture.h"

namespace tillwick::test {
namespace {

using tw::KeyCode;

TEST_F(ComputerSceneTest, TheStoreHasOneComputerAndThePlayerOneComputerMode) {
  int computers = 0;
  for (tw::GameObject* root : GetScene().Roots())
    computers += int(root->GetComponentsInChildren<Computer>(true).size());
  EXPECT_EQ(computers, 1);
  EXPECT_EQ(player->GetComponentsInChildren<ComputerInteraction>(true).size(), 1u);
  EXPECT_EQ(mode->Type, InteractactableType::COMPUTER);
  EXPECT_FALSE(mode->Enable());
  EXPECT_EQ(computer->GetGameObject()->Layer, tw::Layers::NameToLayer("Interactable"));
  for (const char* gone : {"ComputerDefault/Placeholder_Computer", "ComputerDefault/Placeholder_Monitor"})
    EXPECT_EQ(Object("Spots", gone), nullptr) << gone;
  EXPECT_FALSE(shop->IsShopPanelShown());
}

TEST_F(ComputerSceneTest, ATapOfUseSitsThePlayerDownAndEscapeLeavesExactly) {
  FaceComputer();
  EXPECT_EQ(Hints(), (std::vector<std::string>{"Use:Interact", "Use_Hold:Carry/Hold"}));
  Tap(KeyCode::E);
  EXPECT_TRUE(shop->IsShopPanelShown());
  EXPECT_TRUE(computer->OpenPC());
  EXPECT_TRUE(mode->Enable());
  EXPECT_EQ(mode->CurrentComputer(), computer);
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(input->CursorLocked());  // the mouse clicks and scrolls the desktop
  EXPECT_EQ(Hints(), std::vector<std::string>{"Cancel:Back"});
  // The hints keep to the side bar, where they cover none of the desktop's windows.
  tw::UIElement* back = InteractionHintsManager::Instance()->Entry("Cancel");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Parent(), tw::UICanvas::Current()->Find("Desktop/ShopPanel/SideBar/HintDock"));
  Step(1);
  tw::Rect bar = tw::UICanvas::Current()->Find("Desktop/ShopPanel/SideBar")->CanvasRect();
  tw::Rect hint = back->CanvasRect();
  EXPECT_GE(hint.x, bar.x);
  EXPECT_LE(hint.x + hint.w, bar.x + bar.w);
  EXPECT_FALSE(tw::Pause::Paused());  // the store goes on while the player orders
  EXPECT_GT(tw::Time::TimeScale(), 0);

  // Walking and looking keys do nothing at the desk.
  tw::Vec3 at = player->GetTransform().Position();
  tw::Quat facing = player->GetTransform().Rotation();
  input->QueueAxis("Vertical", 1);
  input->QueueAxis("Mouse X", 50);
  Seconds(0.5f);
  input->QueueAxis("Vertical", 0);
  input->QueueAxis("Mouse X", 0);
  Step(1);
  EXPECT_LT(tw::Distance(player->GetTransform().Position(), at), 0.01f);
  EXPECT_LT(tw::Angle(player->GetTransform().Rotation(), facing), 0.01f);

  Tap(KeyCode::ESCAPE);
  EXPECT_FALSE(shop->IsShopPanelShown());
  EXPECT_FALSE(computer->OpenPC());
  EXPECT_FALSE(mode->Enable());
  EXPECT_FALSE(dispatcher->InInteraction());
  EXPECT_FALSE(Frozen());
  EXPECT_TRUE(input->CursorLocked());
  EXPECT_EQ(stopped, 1);
  EXPECT_TRUE(hintsWhenStopped.empty());
  // The desk is under the crosshair again, with its own hints.
  Step(2);
  EXPECT_EQ(Hints(), (std::vector<std::string>{"Use:Interact", "Use_Hold:Carry/Hold"}));
  EXPECT_EQ(InteractionHintsManager::Instance()->Entry("Use")->Parent(), tw::UICanvas::Current()->Find("PlayerHUD/Hints"));
  Tap(KeyCode::ESCAPE);  // nothing left to leave
  EXPECT_EQ(stopped, 1);
}

// The desktop's Back button and, in the touch layout, the "Back" hint leave as Escape does.
TEST_F(ComputerSceneTest, TheBackButtonAndTheTouchHintLeaveAsCancelDoes) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch hint" : "Back button");
    input->SetTouchMode(touch);
    Step(1);
    SitDown();
    int before = stopped;
    if (touch) {
      tw::UIElement* hint = InteractionHintsManager::Instance()->Entry("Cancel");
      ASSERT_NE(hint, nullptr);
      EXPECT_EQ(hint->Find<tw::UIText>("Button/Text")->Text, "Tap");
      ASSERT_TRUE(canvas->Click(hint->Find("Press")));
      Step(3);
    } else {
      Click("SideBar/BackButton");
    }
    EXPECT_FALSE(shop->IsShopPanelShown());
    EXPECT_FALSE(mode->Enable());
    EXPECT_FALSE(dispatcher->InInteraction());
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(Hints().empty() || Hints().front().rfind("Use:", 0) == 0);
    EXPECT_EQ(stopped, before + 1);
  }
}

TEST_F(ComputerSceneTest, TheSideBarSwitchesPanelsAndSlidesItsMarker) {
  SitDown();
  tw::SilentAudio* audio = tw::Audio::Silent();
  ASSERT_NE(audio, nullptr);
  audio->ClearRecord();
  Click("SideBar/OfficeButton");
  EXPECT_EQ(shop->SelectedPanel(), 1);
  EXPECT_FALSE(shop->Panels[0]->ActiveSelf());
  EXPECT_TRUE(shop->Panels[1]->ActiveSelf());
  EXPECT_FLOAT_EQ(shop->SideButtons[0]->Alpha, 0.5f);
  EXPECT_FLOAT_EQ(shop->SideButtons[1]->Alpha, 1);
  EXPECT_EQ(audio->CountEffect("MouseClick"), 1);
  // The marker now sits under the Office button, behind its label, and slides there.
  tw::UIElement* marker = shop->FocusPanel;
  EXPECT_EQ(marker->Parent(), shop->SideButtons[1]);
  EXPECT_EQ(marker->Parent()->Children().front().get(), marker);
  EXPECT_GT(marker->AnchoredPosition.Length(), 1.0f);
  Seconds(shop->selectorSpeed + 0.05f);
  canvas->Layout();
  EXPECT_LT(marker->AnchoredPosition.Length(), 0.01f);
  EXPECT_LT((marker->Center() - shop->SideButtons[1]->Center()).Length(), 0.5f);

  m_Log.Expect("ShopManager: no panel");
  tw::LogCapture log;
  shop->Select_Panel(2);
  shop->Select_Panel(-1);
  EXPECT_EQ(log.CountContaining("ShopManager: no panel"), 2);
  EXPECT_EQ(shop->SelectedPanel(), 1);
  EXPECT_TRUE(shop->Panels[1]->ActiveSelf());
  EXPECT_EQ(audio->CountEffect("MouseClick"), 1);
}

TEST_F(ComputerSceneTest, HeadersFadeAndTheUnderlineSlidesInAFifthOfASecond) {
  SitDown();
  auto* market = dynamic_cast<AppWindow*>(shop->Panels[0]);
  ASSERT_NE(market, nullptr);
  ASSERT_EQ(market->HeaderBtns().size(), 2u);
  tw::UIElement* products = market->HeaderBtns()[0];
  tw::UIElement* furniture = market->HeaderBtns()[1];
  EXPECT_FLOAT_EQ(products->Alpha, 1);
  EXPECT_FLOAT_EQ(furniture->Alpha, 0.5f);
  Click("ShopSubPanel/Market/Header/Furniture");
  EXPECT_EQ(market->SelectedCategory(), 1);
  EXPECT_EQ(market->Underline()->Parent(), furniture);
  EXPECT_GT(products->Alpha, 0.5f);  // still fading
  EXPECT_TRUE(UI("ShopSubPanel/Market/Pages/Furniture")->ActiveSelf());
  EXPECT_FALSE(UI("ShopSubPanel/Market/Pages/Products")->ActiveSelf());
  Seconds(0.2f);
  canvas->Layout();
  EXPECT_FLOAT_EQ(products->Alpha, 0.5f);
  EXPECT_FLOAT_EQ(furniture->Alpha, 1);
  EXPECT_NEAR(market->Underline()->Center().x, furniture->Center().x, 0.5f);
  EXPECT_GT(market->Underline()->Center().y, furniture->Center().y);  // under it

  m_Log.Expect("no category 2");
  tw::LogCapture log;
  market->SelectCategory(2);
  EXPECT_EQ(log.CountContaining("no category 2"), 1);
  EXPECT_EQ(market->SelectedCategory(), 1);
}

TEST_F(ComputerSceneTest, OfficeAppsOpenByTheirExactNameAndTabsByTheirs) {
  SitDown();
  Click("SideBar/OfficeButton");
  ComputerOperatingSystem* os = ComputerOperatingSystem::Instance();
  ASSERT_NE(os, nullptr);
  std::vector<std::string> names;
  for (BaseWindow* w : os->AppWindows()) names.push_back(w->WindowName);
  EXPECT_EQ(names, (std::vector<std::string>{"Bills", "Bank", "Licenses", "Expansion", "Staff"}));
  ASSERT_NE(os->GetAppWindowByName("Bank"), nullptr);
  EXPECT_EQ(os->GetAppWindowByName("bank"), nullptr);
  EXPECT_EQ(os->GetAppWindowByName("Bank "), nullptr);

  EXPECT_TRUE(UI("ShopSubPanel/Office/Windows/Empty")->ActiveInHierarchy());
  Click("ShopSubPanel/Office/Apps/Bills");
  Click("ShopSubPanel/Office/Apps/Bank");
  BaseWindow* bank = os->GetAppWindowByName("Bank");
  EXPECT_EQ(os->CurrentWindow(), bank);
  EXPECT_TRUE(bank->IsOpen());
  EXPECT_FALSE(os->GetAppWindowByName("Bills")->IsOpen());  // one window at a time
  EXPECT_FALSE(UI("ShopSubPanel/Office/Windows/Empty")->ActiveInHierarchy());

  auto* tabs = bank->Find<TabManager>("Tabs");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->Tabs().size(), 2u);
  EXPECT_EQ(tabs->CurrentTab(), "Loans");
  Click("ShopSubPanel/Office/Windows/Bank/Tabs/TabBar/Payments");
  EXPECT_EQ(tabs->CurrentTab(), "Payments");
  EXPECT_EQ(static_cast<AppWindow*>(bank)->SelectedCategory(), 1);  // the tab's header too
  tw::UIElement* loans = bank->Find("Tabs/Loans");
  EXPECT_FALSE(loans->ActiveSelf());
  tabs->OpenTab("Loans");  // shown though it was inactive
  EXPECT_TRUE(loans->ActiveSelf());
  EXPECT_FALSE(bank->Find("Tabs/Payments")->ActiveSelf());

  m_Log.Expect("no app window named");
  m_Log.Expect("no tab named \"loans\"");
  tw::LogCapture log;
  os->OpenApp("bank");
  os->CloseApp("Nowhere");
  tabs->OpenTab("loans");
  EXPECT_EQ(log.CountContaining("no app window named"), 2);
  EXPECT_EQ(log.CountContaining("no tab named \"loans\""), 1);
  EXPECT_EQ(os->CurrentWindow(), bank);
  EXPECT_TRUE(loans->ActiveSelf());

  Click("ShopSubPanel/Office/Windows/Bank/TitleBar/Close");
  EXPECT_FALSE(bank->IsOpen());
  EXPECT_EQ(os->CurrentWindow(), nullptr);
  EXPECT_TRUE(UI("ShopSubPanel/Office/Windows/Empty")->ActiveInHierarchy());
}

// Every tab of the name shows, wherever it sits and whether or not it was shown before.
TEST(TabManager, OpenTabShowsEveryTabOfTheNameAndHidesTheRest) {
  TabManager tabs;
  auto* bar = tabs.Add<tw::UIElement>("TabBar");
  auto* mark = bar->Add<WindowTab>("Selected");
  mark->TabName = "Payments";
  auto* loans = tabs.Add<WindowTab>("Loans");
  loans->TabName = "Loans";
  auto* payments = tabs.Add<WindowTab>("Payments");
  payments->TabName = "Payments";
  auto* hint = payments->Add<WindowTab>("Hint");  // a tab inside another tab's page
  hint->TabName = "Loans";
  hint->SetActive(false);
  EXPECT_EQ(tabs.Tabs().size(), 4u);
  EXPECT_EQ(tabs.CurrentTab(), "Payments");  // the first in the tree opens at the start
  tabs.OpenTab("Loans");
  EXPECT_TRUE(loans->ActiveSelf());
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_FALSE(mark->ActiveSelf());
  EXPECT_FALSE(payments->ActiveSelf());
}

TEST_F(ComputerSceneTest, ClosingWithTheCartOpenWaitsForTheCartToCloseFirst) {
  SitDown();
  Click("ShopSubPanel/Market/Header/CartButton");
  ASSERT_TRUE(shop->CartWindowShown());
  tw::UIAnimation* anim = tw::UIAnimation::Find("CartWindow");
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->Target(), shop->CartWindow);
  Seconds(anim->Duration + 0.1f);
  EXPECT_FLOAT_EQ(shop->CartWindow->Alpha, 1);

  // The cart's own close button closes only the cart.
  Click("ShopSubPanel/Market/CartWindow/Header/Close");
  Seconds(anim->Duration + 0.1f);
  EXPECT_FALSE(shop->CartWindowShown());
  EXPECT_TRUE(shop->IsShopPanelShown());

  Click("ShopSubPanel/Market/Header/CartButton");
  Seconds(anim->Duration + 0.1f);
  Tap(KeyCode::ESCAPE);
  EXPECT_TRUE(shop->IsShopPanelShown());  // not before the cart has rewound
  EXPECT_TRUE(shop->ClosePending());
  EXPECT_FALSE(mode->Enable());
  EXPECT_FALSE(Frozen());
  Seconds(anim->Duration * 0.5f);
  EXPECT_TRUE(shop->IsShopPanelShown());
  EXPECT_LT(shop->CartWindow->Alpha, 1);
  Seconds(anim->Duration * 0.5f + 0.1f);
  EXPECT_FALSE(shop->IsShopPanelShown());
  EXPECT_FALSE(shop->CartWindow->ActiveSelf());

  // Sitting down again finds the desktop without the cart.
  FaceComputer();
  Tap(KeyCode::E);
  EXPECT_TRUE(shop->IsShopPanelShown());
  EXPECT_FALSE(shop->CartWindowShown());
}

// Letters typed into a desktop field are text: "p" does not hide the desktop, no key uses the
// world, and Escape first only ends the edit.
TEST_F(ComputerSceneTest, TypingIntoAFieldLeavesTheDesktopOpenAndThePlayerWhereTheyAre) {
  SitDown();
  auto* search = dynamic_cast<tw::UIInputField*>(UI("ShopSubPanel/Market/Pages/Products/Filters/Search"));
  ASSERT_NE(search, nullptr);
  Click("ShopSubPanel/Market/Pages/Products/Filters/Search");
  ASSERT_TRUE(canvas->HasTextFocus());
  tw::Vec3 at = player->GetTransform().Position();
  // A keyboard sends each letter as a key and as text.
  for (auto [key, text] : {std::pair{KeyCode::P, "p"}, {KeyCode::O, "o"}, {KeyCode::P, "p"}, {KeyCode::E, "e"}}) {
    input->QueueKey(key, true);
    input->QueueText(text);
    Step(1);
    input->QueueKey(key, false);
    Step(1);
  }
  EXPECT_EQ(search->Text(), "pope");
  EXPECT_TRUE(shop->IsShopPanelShown());
  EXPECT_TRUE(mode->Enable());
  EXPECT_TRUE(Frozen());
  EXPECT_LT(tw::Distance(player->GetTransform().Position(), at), 0.01f);

  Tap(KeyCode::ESCAPE);
  EXPECT_FALSE(canvas->HasTextFocus());
  EXPECT_TRUE(shop->IsShopPanelShown());
  EXPECT_TRUE(mode->Enable());
  Tap(KeyCode::ESCAPE);
  EXPECT_FALSE(shop->IsShopPanelShown());
  EXPECT_EQ(stopped, 1);
}

// O and P only show and hide the screen: nobody sits down or gets up.
TEST_F(ComputerSceneTest, TheKeysOAndPOnlyShowAndHideTheScreen) {
  Tap(KeyCode::O);
  EXPECT_TRUE(shop->IsShopPanelShown());
  EXPECT_FALSE(dispatcher->InInteraction());
  EXPECT_FALSE(Frozen());
  Tap(KeyCode::P);
  EXPECT_FALSE(shop->IsShopPanelShown());

  SitDown();
  Tap(KeyCode::P);
  EXPECT_FALSE(shop->IsShopPanelShown());
  EXPECT_TRUE(mode->Enable());  // still at the desk: Escape gets up
  EXPECT_TRUE(Frozen());
  Tap(KeyCode::O);
  EXPECT_TRUE(shop->IsShopPanelShown());
  Tap(KeyCode::ESCAPE);
  EXPECT_FALSE(shop->IsShopPanelShown());
  EXPECT_FALSE(Frozen());

  // Typed into the console, they are text.
  tw::Console* console = tw::Console::Current();
  ASSERT_NE(console, nullptr);
  ASSERT_TRUE(console->Open());
  Step(1);
  input->QueueKey(KeyCode::O, true);
  input->QueueText("o");
  Step(1);
  input->QueueKey(KeyCode::O, false);
  Step(1);
  EXPECT_FALSE(shop->IsShopPanelShown());
  console->Close();
}

}  // namespace
}  // namespace tillwick::test

namespace tillwick::test {
namespace {

// In the touch layout the desktop is all there is: taps press its buttons, a drag scrolls a list
// instead of turning the view, the joystick and look area are gone, and a focused field brings
// up the keypad, whose keys type into it.
TEST_F(ComputerSceneTest, TheTouchLayoutTapsDragsAndTypesOnTheDesktop) {
  input->SetTouchMode(true);
  Step(2);
  SitDown();
  tw::UIElement* touchControls = canvas->Find("PlayerHUD/TouchControls");
  ASSERT_NE(touchControls, nullptr);
  EXPECT_FLOAT_EQ(touchControls->EffectiveAlpha(), 0);

  auto* list = dynamic_cast<tw::UIScrollList*>(UI("ShopSubPanel/Market/Pages/Products/List"));
  ASSERT_NE(list, nullptr);
  list->SetRowFactory([] {
    auto row = std::make_unique<tw::UIPanel>("Row");
    row->SizeDelta = {0, 120};
    return row;
  });
  for (int i = 0; i < 20; ++i) list->TakeRow();
  Step(1);
  tw::Quat facing = player->GetTransform().Rotation();
  tw::Vec2 from = list->Center();
  input->QueuePointer(tw::PointerEventKind::DOWN, from.x, from.y);
  Step(1);
  for (int i = 1; i <= 6; ++i) {
    input->QueuePointer(tw::PointerEventKind::MOVE, from.x, from.y - 40.0f * float(i));
    Step(1);
  }
  input->QueuePointer(tw::PointerEventKind::UP, from.x, from.y - 240);
  Step(2);
  EXPECT_GT(list->ScrollOffset(), 150);
  EXPECT_LT(tw::Angle(player->GetTransform().Rotation(), facing), 0.01f);
  EXPECT_TRUE(shop->IsShopPanelShown());

  auto* search = dynamic_cast<tw::UIInputField*>(UI("ShopSubPanel/Market/Pages/Products/Filters/Search"));
  Click("ShopSubPanel/Market/Pages/Products/Filters/Search");
  ASSERT_TRUE(canvas->KeypadOpen());
  EXPECT_EQ(canvas->Keypad().Layout(), tw::UIKeypadLayout::TEXT);
  for (const char* key : {"p", "o", "p"}) {
    ASSERT_TRUE(canvas->Click(canvas->Keypad().Key(key)));
    Step(2);
  }
  EXPECT_EQ(search->Text(), "pop");
  ASSERT_TRUE(canvas->Click(canvas->Keypad().Key("Done")));
  Step(2);
  EXPECT_FALSE(canvas->KeypadOpen());
  EXPECT_FALSE(canvas->HasTextFocus());
  EXPECT_TRUE(shop->IsShopPanelShown());
  EXPECT_TRUE(mode->Enable());
}

}  // namespace
}  // namespace tillwick::test
