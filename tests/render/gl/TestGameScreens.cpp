// The game's own screens drawn for real, to be looked at: the store with its balance and a
// floating income, the level bar under the balance mid-fill and the console's overlay. Skips
// without a display (run under xvfb-run to include it); the pictures go to the build folder's
// screens/ directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/console/Console.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameStart.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/growth/StoreLevelManager.h"
#include "engine/console/CommandRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIKeypad.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

using namespace tw;
using namespace tw::render;

namespace {

bool ShowsIndicator(const UIElement& e) {
  if (!e.ActiveInHierarchy()) return false;
  if (auto* t = dynamic_cast<const UIText*>(&e); t && t->Text.rfind("+$5.<size=", 0) == 0) return true;
  for (auto& c : e.Children())
    if (ShowsIndicator(*c)) return true;
  return false;
}

// Pixels of the last frame inside an element's rect whose colour is within `tolerance` (0..255 per
// channel) of the wanted one.
int PixelsNear(Window& window, const UIElement& e, Color wanted, int tolerance = 40) {
  std::vector<unsigned char> px;
  if (!window.ReadPixels(px)) return 0;
  Vec2 size{1280, 720};
  Rect r = e.ScreenRect(size);
  int count = 0;
  for (int y = int(r.y); y < int(r.y + r.h); ++y)
    for (int x = int(r.x); x < int(r.x + r.w); ++x) {
      if (x < 0 || y < 0 || x >= 1280 || y >= 720) continue;
      const unsigned char* p = &px[size_t((719 - y) * 1280 + x) * 4];
      if (std::abs(p[0] - int(wanted.r * 255)) <= tolerance && std::abs(p[1] - int(wanted.g * 255)) <= tolerance &&
          std::abs(p[2] - int(wanted.b * 255)) <= tolerance)
        ++count;
    }
  return count;
}

// The store scene in a real window at 1280x720, saves in a scratch folder.
class GameScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    saves = std::filesystem::temp_directory_path() / ("tw_screens_" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    tillwick::GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.DataDir = saves.string();
    ASSERT_TRUE(tillwick::StartGame(engine, options, error)) << error;
    WindowOptions o;
    o.Width = 1280;
    o.Height = 720;
    o.VSync = false;
    if (!window.Open(o)) GTEST_SKIP() << "no GL window could be opened";
    // The window's input bridge tells the input model the window size; this test has none.
    Input::Current()->SetWindowSize({float(o.Width), float(o.Height)});
    engine.AddSystem(std::make_unique<RenderSystem>(engine, window), 1000);
    ASSERT_TRUE(engine.LoadScene("Main Scene"));
    Frames(10);
  }
  void TearDown() override {
    if (!saves.empty()) std::filesystem::remove_all(saves);
    tillwick::SaveManager::SetDataFolder("");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      window.PollEvents();
      engine.Step(1 / 60.f);
    }
  }
  void Save(const std::string& name) {
    std::filesystem::create_directories("build/screens");
    EXPECT_TRUE(window.SaveScreenshot("build/screens/" + name));
  }

  Engine engine;
  Window window;
  std::string error;
  std::filesystem::path saves;
};

TEST_F(GameScreens, BalanceAndAFloatingIncomeAreOnScreen) {
  tillwick::MoneyManager::Instance()->MoneyTransition(5, tillwick::MoneyManager::TransitionType::CHECKOUT_INCOME);
  bool sawIndicator = false;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    for (UIElement* root : UICanvas::Current()->Roots()) sawIndicator |= ShowsIndicator(*root);
  }
  EXPECT_TRUE(sawIndicator);
  Save("balance-and-income.png");
}

// The level bar under the balance halfway through a fill, its "+30 SP" rising beside it.
TEST_F(GameScreens, TheLevelBarFillsUnderTheBalance) {
  auto* bar = UICanvas::Current()->Find<UIImage>("HUD/MoneyPanel/StoreLevel/Bar/Fill");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->FillAmount, 0);
  tillwick::StoreLevelManager::Instance()->AddPoint(30);  // 0 to 0.75 of level 1's 40 in 0.75 s
  Frames(24);
  EXPECT_GT(bar->FillAmount, 0.2f);
  EXPECT_LT(bar->FillAmount, 0.6f);
  Save("level-bar-mid-fill.png");
}

// The console over the store with the answer to help, typed as a player types it.
TEST_F(GameScreens, ConsoleOverlayShowsHelpInTheStore) {
  Input* in = Input::Current();
  in->QueueKey(KeyCode::BACKQUOTE, true);
  in->QueueKey(KeyCode::BACKQUOTE, false);
  Frames(2);
  in->QueueText("help");
  in->QueueKey(KeyCode::RETURN, true);
  in->QueueKey(KeyCode::RETURN, false);
  Frames(5);
  Console* console = Console::Current();
  ASSERT_TRUE(console && console->IsOpen());
  // Every subsystem adds commands, so the list outgrows the panel: the echo and the answer are in
  // the scroll-back, and what the panel shows is the end of that answer.
  const auto& lines = console->ScrollBack();
  auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const ConsoleLine& l) { return l.Text == text; });
  };
  EXPECT_TRUE(has("> help"));
  EXPECT_TRUE(has("store.open \u2014 opens the store, as the sign by the door does"));
  std::vector<std::string> rows = console->View().ShownRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), lines.back().Text);
  EXPECT_NE(rows.back().find(" \u2014 "), std::string::npos);
  Save("console-help.png");
}

// The price panel over the store: the profit in its colour after the market price, then in the
// touch layout the keypad docked inside the panel under the refusal message.
TEST_F(GameScreens, PricePanelWithItsProfitAndTheTouchKeypad) {
  ASSERT_TRUE(CommandRegistry::Get().Execute("price.panel 1").Ok);
  Frames(2);
  UICanvas* canvas = UICanvas::Current();
  ASSERT_TRUE(canvas->Click(canvas->Find("PricePanel/Menu/Window/QuickButtons/Market")));
  Frames(4);
  UIElement* profit = canvas->Find("PricePanel/Menu/Window/Profit");
  ASSERT_TRUE(profit && profit->ActiveInHierarchy());
  EXPECT_GT(PixelsNear(window, *profit, Color{0.37f, 0.75f, 0.48f, 1}), 150);  // "$0.96" in green
  Save("price-panel.png");

  Input* in = Input::Current();
  in->SetTouchMode(true);
  ASSERT_TRUE(canvas->Click(canvas->Find("PricePanel/Menu/Window/PriceInput")));
  Frames(3);
  in->QueueText("7");
  Frames(1);
  in->QueueKey(KeyCode::BACKSPACE, true);
  in->QueueKey(KeyCode::BACKSPACE, false);
  Frames(1);
  in->QueueKey(KeyCode::RETURN, true);  // an emptied price: refused with a message
  in->QueueKey(KeyCode::RETURN, false);
  Frames(2);
  ASSERT_TRUE(canvas->Click(canvas->Find("PricePanel/Menu/Window/PriceInput")));
  Frames(4);
  ASSERT_TRUE(canvas->KeypadOpen());
  UIElement* message = canvas->Find("PricePanel/Menu/Window/Message");
  EXPECT_GT(PixelsNear(window, *message, Color{0.95f, 0.76f, 0.31f, 1}), 100);
  EXPECT_GT(PixelsNear(window, *canvas->Keypad().Key("5"), Color{0.95f, 0.93f, 0.88f, 1}, 20), 1000);
  Save("price-panel-touch.png");
  in->SetTouchMode(false);
}

}  // namespace
