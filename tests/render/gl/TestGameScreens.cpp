// The game's own screens drawn for real, to be looked at: the store with its balance and a
// floating income, and the console's overlay. Skips without a display (run under xvfb-run to
// include it); the pictures go to the build folder's screens/ directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/console/Console.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIText.h"
#include "game/GameStart.h"
#include "game/core/MoneyManager.h"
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

TEST(GameScreens, BalanceAndAFloatingIncomeAreOnScreen) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  Engine engine;
  auto saves = std::filesystem::temp_directory_path() / ("tw_screens_" + std::to_string(::getpid()));
  std::filesystem::create_directories(saves);
  tillwick::GameStartOptions options;
  options.ContentDir = TW_CONTENT_DIR;
  options.DataDir = saves.string();
  std::string error;
  ASSERT_TRUE(tillwick::StartGame(engine, options, error)) << error;
  Window window;
  WindowOptions o;
  o.Width = 1280;
  o.Height = 720;
  o.VSync = false;
  if (!window.Open(o)) GTEST_SKIP() << "no GL window could be opened";
  // The window's input bridge tells the input model the window size; this test has none.
  Input::Current()->SetWindowSize({float(o.Width), float(o.Height)});
  engine.AddSystem(std::make_unique<RenderSystem>(engine, window), 1000);
  ASSERT_TRUE(engine.LoadScene("Main Scene"));
  for (int i = 0; i < 10; ++i) {
    window.PollEvents();
    engine.Step(1 / 60.f);
  }
  tillwick::MoneyManager::Instance()->MoneyTransition(5, tillwick::MoneyManager::TransitionType::CHECKOUT_INCOME);
  bool sawIndicator = false;
  for (int i = 0; i < 20; ++i) {
    window.PollEvents();
    engine.Step(1 / 60.f);
    for (UIElement* root : UICanvas::Current()->Roots()) sawIndicator |= ShowsIndicator(*root);
  }
  EXPECT_TRUE(sawIndicator);
  std::filesystem::create_directories("build/screens");
  EXPECT_TRUE(window.SaveScreenshot("build/screens/balance-and-income.png"));
  std::filesystem::remove_all(saves);
}

// The console over the store with the answer to help, typed as a player types it.
TEST(GameScreens, ConsoleOverlayShowsHelpInTheStore) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  Engine engine;
  auto saves = std::filesystem::temp_directory_path() / ("tw_screens_console_" + std::to_string(::getpid()));
  std::filesystem::create_directories(saves);
  tillwick::GameStartOptions options;
  options.ContentDir = TW_CONTENT_DIR;
  options.DataDir = saves.string();
  std::string error;
  ASSERT_TRUE(tillwick::StartGame(engine, options, error)) << error;
  Window window;
  WindowOptions o;
  o.Width = 1280;
  o.Height = 720;
  o.VSync = false;
  if (!window.Open(o)) GTEST_SKIP() << "no GL window could be opened";
  Input* in = Input::Current();
  in->SetWindowSize({float(o.Width), float(o.Height)});
  engine.AddSystem(std::make_unique<RenderSystem>(engine, window), 1000);
  ASSERT_TRUE(engine.LoadScene("Main Scene"));
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      window.PollEvents();
      engine.Step(1 / 60.f);
    }
  };
  frames(10);
  in->QueueKey(KeyCode::BACKQUOTE, true);
  in->QueueKey(KeyCode::BACKQUOTE, false);
  frames(2);
  in->QueueText("help");
  in->QueueKey(KeyCode::RETURN, true);
  in->QueueKey(KeyCode::RETURN, false);
  frames(5);
  Console* console = Console::Current();
  ASSERT_TRUE(console && console->IsOpen());
  std::vector<std::string> rows = console->View().ShownRows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "> help"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "store.open \u2014 opens the store, as the sign by the door does"), rows.end());
  std::filesystem::create_directories("build/screens");
  EXPECT_TRUE(window.SaveScreenshot("build/screens/console-help.png"));
  std::filesystem::remove_all(saves);
}

}  // namespace
