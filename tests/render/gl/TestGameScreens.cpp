// The game's own screens drawn for real, to be looked at: the store with its balance and a
// floating income, and the console's overlay. Skips without a display (run under xvfb-run to include it); the pictures go to
// the build folder's screens/ directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/console/Console.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIText.h"
#include "game/Game.h"
#include "game/core/Catalogue.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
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

// The store scene in a real 1280x720 window, as the game builds it. False (with the reason) when
// there is no display or no GL.
struct StoreWindow {
  Engine engine;
  Window window;
  std::filesystem::path saves;
  std::string error;

  bool Open(std::string& skip) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return skip = "no display", false;
    InstallSystems(engine);
    WindowOptions o;
    o.Width = 1280;
    o.Height = 720;
    o.VSync = false;
    if (!window.Open(o)) return skip = "no GL window could be opened", false;
    // The window's input bridge tells the input model the window size; this test has none.
    Input::Current()->SetWindowSize({float(o.Width), float(o.Height)});
    RegisterAllEngineComponents();
    tillwick::RegisterGame();
    auto& content = ContentLibrary::Get();
    content.SetRoot(TW_CONTENT_DIR);
    EXPECT_TRUE(content.LoadPrefabs(error)) << error;
    auto catalogue = tillwick::Catalogue::LoadFromDirectory(tillwick::CatalogueDirectory(content.Root()));
    EXPECT_TRUE(catalogue.Ok());
    tillwick::IDManager::SetDefaultCatalogue(catalogue.Value);
    saves = std::filesystem::temp_directory_path() / ("tw_screens_" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    tillwick::SaveManager::SetDataFolder(saves.string());
    engine.SetSceneBuilder([this, &content](Scene& scene, const std::string& name) { return content.BuildScene(scene, name, error); });
    engine.AddSystem(std::make_unique<RenderSystem>(engine, window), 1000);
    EXPECT_TRUE(engine.LoadScene("Main Scene")) << error;
    return true;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      window.PollEvents();
      engine.Step(1 / 60.f);
    }
  }
  ~StoreWindow() { std::filesystem::remove_all(saves); }
};

TEST(GameScreens, BalanceAndAFloatingIncomeAreOnScreen) {
  StoreWindow store;
  std::string skip;
  if (!store.Open(skip)) GTEST_SKIP() << skip;
  Engine& engine = store.engine;
  Window& window = store.window;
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
}

// The console over the store with the answer to help, typed as a player types it.
TEST(GameScreens, ConsoleOverlayShowsHelpInTheStore) {
  StoreWindow store;
  std::string skip;
  if (!store.Open(skip)) GTEST_SKIP() << skip;
  store.Frames(10);
  Input* in = Input::Current();
  in->QueueKey(KeyCode::BACKQUOTE, true);
  in->QueueKey(KeyCode::BACKQUOTE, false);
  store.Frames(2);
  in->QueueText("help");
  in->QueueKey(KeyCode::RETURN, true);
  in->QueueKey(KeyCode::RETURN, false);
  store.Frames(5);
  Console* console = Console::Current();
  ASSERT_TRUE(console && console->IsOpen());
  std::vector<std::string> rows = console->View().ShownRows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "> help"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "store.open \u2014 opens the store, as the sign by the door does"), rows.end());
  std::filesystem::create_directories("build/screens");
  EXPECT_TRUE(store.window.SaveScreenshot("build/screens/console-help.png"));
}

}  // namespace
