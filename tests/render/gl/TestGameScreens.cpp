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

}  // namespace
