// The desktop on phone, tablet and monitor shapes: every button reachable is inside the screen,
// clear of the others and a fingertip wide, every button does something that exists, and the
// lists take whatever room the screen gives beyond 16:9.
#include <functional>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/computer/AppWindow.h"
#include "game/computer/BaseWindow.h"
#include "game/computer/ComputerOperatingSystem.h"
#include "game/computer/DesktopActions.h"
#include "game/computer/TabManager.h"
#include "game/computer/WindowTab.h"
#include "tests/game/computer/ComputerFixture.h"

namespace tillwick::test {
namespace {

struct Screen {
  float W, H;
};
constexpr Screen kScreens[] = {{1280, 720}, {1024, 768}, {2400, 1080}, {2732, 2048}};

class DesktopLayoutTest : public ComputerSceneTest {
 protected:
  tw::UIElement* Root() { return shop->DesktopRoot(); }

  void Collect(tw::UIElement& e, std::vector<tw::UIElement*>& out) {
    if (dynamic_cast<tw::UIButton*>(&e) || dynamic_cast<tw::UIInputField*>(&e) || dynamic_cast<tw::UIDropdown*>(&e))
      out.push_back(&e);
    for (auto& c : e.Children()) Collect(*c, out);
  }
  // What a finger can press now: shown, and on top where its middle is.
  std::vector<tw::UIElement*> Reachable() {
    canvas->Layout();
    std::vector<tw::UIElement*> all, out;
    Collect(*Root(), all);
    for (tw::UIElement* e : all) {
      if (!e->ActiveInHierarchy() || e->EffectiveAlpha() <= 0) continue;
      tw::UIElement* hit = canvas->HitTest(e->Center());
      if (hit == e || e->IsAncestorOf(hit)) out.push_back(e);
    }
    return out;
  }
  static tw::Rect Shown(const tw::UIElement& e) {
    return e.Clipped() ? tw::Intersect(e.CanvasRect(), e.ClipRect()) : e.CanvasRect();
  }
  void CheckScreen(const std::string& state) {
    tw::Vec2 size = canvas->CanvasSize();
    std::vector<tw::UIElement*> reachable = Reachable();
    EXPECT_GE(reachable.size(), 4u) << state;
    for (size_t i = 0; i < reachable.size(); ++i) {
      const tw::Rect& full = reachable[i]->CanvasRect();
      std::string what = state + ": " + reachable[i]->Path();
      EXPECT_GE(std::min(full.w, full.h), 96.0f) << what;
      // A row a list scrolls is pressed where the list shows it.
      tw::Rect r = Shown(*reachable[i]);
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= size.x + 0.01f && r.y + r.h <= size.y + 0.01f) << what;
      for (size_t j = i + 1; j < reachable.size(); ++j) {
        tw::Rect o = tw::Intersect(r, Shown(*reachable[j]));
        EXPECT_TRUE(o.w <= 0 || o.h <= 0) << what << " overlaps " << reachable[j]->Path();
      }
    }
  }
};

TEST_F(DesktopLayoutTest, EveryReachableButtonFitsOnEveryScreenShape) {
  SitDown();
  auto* os = ComputerOperatingSystem::Instance();
  ASSERT_NE(os, nullptr);
  std::vector<std::pair<std::string, std::function<void()>>> states = {
      {"Market, products", [&] { shop->Select_Panel(0); }},
      {"Market, furniture", [&] { static_cast<AppWindow*>(shop->Panels[0])->SelectCategory(1); }},
      {"Market, cart", [&] { shop->ShowCartWindow(true); }},
      {"Office", [&] { shop->ShowCartWindow(false); shop->Select_Panel(1); }},
  };
  for (BaseWindow* w : os->AppWindows()) {
    std::string name = w->WindowName;
    states.push_back({"Office, " + name, [os, name] { os->OpenApp(name); }});
    if (auto* tabs = w->Find<TabManager>("Tabs"))
      for (WindowTab* tab : tabs->Tabs()) {
        std::string tabName = tab->TabName;
        states.push_back({"Office, " + name + ", " + tabName, [tabs, tabName] { tabs->OpenTab(tabName); }});
      }
  }
  for (bool touch : {false, true}) {
    input->SetTouchMode(touch);
    for (auto& [state, show] : states) {
      show();
      Seconds(0.5f);  // animations settled
      for (const Screen& s : kScreens) {
        input->SetWindowSize({s.W, s.H});
        CheckScreen(state + " at " + std::to_string(int(s.W)) + "x" + std::to_string(int(s.H)) +
                    (touch ? " (touch)" : ""));
      }
      input->SetWindowSize({tw::kReferenceWidth, tw::kReferenceHeight});
    }
    shop->Select_Panel(0);
  }
}

// A wider or taller screen than 16:9 gives its extra room to the lists.
TEST_F(DesktopLayoutTest, ListsTakeTheExtraRoom) {
  SitDown();
  tw::UIElement* list = UI("ShopSubPanel/Market/Pages/Products/List");
  ASSERT_NE(list, nullptr);
  auto sizeAt = [&](float w, float h) {
    input->SetWindowSize({w, h});
    canvas->Layout();
    return tw::Vec2{list->CanvasRect().w, list->CanvasRect().h};
  };
  tw::Vec2 tv = sizeAt(1280, 720), phone = sizeAt(2400, 1080), tablet = sizeAt(2732, 2048);
  EXPECT_NEAR(phone.x - tv.x, 2400 - 1920, 1);  // the whole extra width
  EXPECT_NEAR(phone.y, tv.y, 1);
  EXPECT_NEAR(tablet.y - tv.y, 2048 / (2732 / 1920.0f) - 1080, 1);
}

// Every switcher is on a real button: each button says what it does, and what it names exists.
TEST_F(DesktopLayoutTest, EveryButtonDoesSomethingThatExists) {
  auto* os = ComputerOperatingSystem::Instance();
  for (tw::UIButton* b : DesktopButtons(*Root())) {
    // A screen's own buttons (a licence's purchase, taking a loan) carry no action: their screen
    // binds them, so a button with neither does nothing.
    if (b->Action.empty() && b->onClick.HasSubscribers()) continue;
    std::vector<DesktopAction> actions;
    std::string error;
    ASSERT_TRUE(ParseDesktopActions(b->Action, actions, error)) << b->Path() << ": " << error;
    for (const DesktopAction& a : actions) {
      std::string what = b->Path() + ": " + a.Verb + " " + a.Argument;
      if (a.Verb == "SelectPanel") {
        EXPECT_LT(std::stoul(a.Argument), shop->Panels.size()) << what;
      }
      if (a.Verb == "OpenApp" || a.Verb == "CloseApp") {
        EXPECT_NE(os->GetAppWindowByName(a.Argument), nullptr) << what;
      }
      if (a.Verb == "SelectCategory") {
        AppWindow* app = nullptr;
        for (tw::UIElement* e = b; e && !app; e = e->Parent()) app = dynamic_cast<AppWindow*>(e);
        ASSERT_NE(app, nullptr) << what;
        EXPECT_LT(std::stoul(a.Argument), app->HeaderBtns().size()) << what;
      }
      if (a.Verb == "OpenTab") {
        TabManager* tabs = nullptr;
        for (tw::UIElement* e = b; e && !tabs; e = e->Parent()) tabs = dynamic_cast<TabManager*>(e);
        ASSERT_NE(tabs, nullptr) << what;
        bool found = false;
        for (WindowTab* t : tabs->Tabs()) found |= t->TabName == a.Argument;
        EXPECT_TRUE(found) << what;
      }
    }
  }
  struct Case { const char* Text; bool Ok; } cases[] = {
      {"SelectCategory 0; OpenTab Loans", true}, {"Back", true},          {"OpenApp", false},
      {"SelectPanel one", false},                {"Back now", false},     {"Launch Bank", false},
      {" ; ", false},                            {"SelectPanel -1", false},
  };
  for (auto& c : cases) {
    std::vector<DesktopAction> actions;
    std::string error;
    EXPECT_EQ(ParseDesktopActions(c.Text, actions, error), c.Ok) << c.Text << ": " << error;
  }
}

// Text stays readable on a 1280x720 screen (14 pixels there).
TEST_F(DesktopLayoutTest, TextIsReadableOnASmallScreen) {
  std::function<void(tw::UIElement&)> walk = [&](tw::UIElement& e) {
    if (auto* t = dynamic_cast<tw::UIText*>(&e)) {
      EXPECT_GE(t->FontSize * (720.0f / 1080.0f), 14.0f) << e.Path();
    }
    if (auto* f = dynamic_cast<tw::UIInputField*>(&e)) {
      EXPECT_GE(f->FontSize * (720.0f / 1080.0f), 14.0f) << e.Path();
    }
    for (auto& c : e.Children()) walk(*c);
  };
  walk(*Root());
}

}  // namespace
}  // namespace tillwick::test
