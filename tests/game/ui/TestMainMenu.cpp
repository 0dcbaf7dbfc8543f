// The way into the store: the splash, the main menu's continue and new game (with its question),
// and the loading screen in between.
#include <algorithm>

#include "engine/runtime/Audio.h"
#include "engine/ui/UIImage.h"
#include "game/player/PlayerInteraction.h"
#include "game/ui/Loading.h"
#include "game/ui/MainMenuManager.h"
#include "tests/game/ui/MenuFixture.h"

using namespace tillwick;
using namespace tillwick::testing;

namespace {

class MainMenu : public MenuFixture {};

constexpr const char* kContinue = "MainMenu/Card/Continue";
constexpr const char* kNewGame = "MainMenu/Card/NewGame";
constexpr const char* kQuestion = "MainMenu/ApproveNewGame";

}  // namespace

TEST_F(MainMenu, TheSplashMovesOnAfterItsWait) {
  Load("Splash");
  StepUntil([&] { return SceneName() == "Main Menu"; }, 60 * 5);
  EXPECT_EQ(SceneName(), "Main Menu");
  // 3 s in the shipped splash: not before.
  EXPECT_NEAR(tw::Time::RealTime(), 3.0, 0.1);
  EXPECT_EQ(tw::Audio::Get().CurrentMusic(), "Corner Shop") << "the music starts with the splash";
}

TEST_F(MainMenu, WithoutASaveContinueIsHiddenNewGamePulsesAndStartsAtOnce) {
  Load("Main Menu");
  Step();
  EXPECT_FALSE(Shown(kContinue));
  tw::UIElement* newGame = UI(kNewGame);
  double start = tw::Time::RealTime();
  StepUntil([&] { return tw::Time::RealTime() - start >= 0.3 - 1e-6; });
  EXPECT_NEAR(newGame->Scale.x, 1.04f, 0.002f);
  StepUntil([&] { return tw::Time::RealTime() - start >= 0.6 - 1e-6; });
  EXPECT_NEAR(newGame->Scale.x, 1.00f, 0.002f);

  Click(kNewGame);
  EXPECT_FALSE(Shown(kQuestion)) << "nothing to replace: no question";
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "Main Scene" && !Loading::Instance()->IsLoading(); }));
  ASSERT_EQ(Saves().size(), 1u);
  auto saved = NewestSave();
  EXPECT_EQ(saved.Day, 1);
  EXPECT_FLOAT_EQ(saved.Money, 1000);
  EXPECT_EQ(Interstitials(), 1);
}

TEST_F(MainMenu, ANewGameOverASavedStoreAsksAndKeepsTheSettings) {
  WriteSave(3, 75);
  Load("Main Menu");
  Step();
  EXPECT_TRUE(Shown(kContinue));
  EXPECT_EQ(UI(kNewGame)->Scale.x, 1.0f) << "no pulse with a store to continue";

  Click(kNewGame);
  EXPECT_TRUE(Shown(kQuestion));
  EXPECT_EQ(SceneName(), "Main Menu");
  Click("MainMenu/ApproveNewGame/Card/No");
  EXPECT_FALSE(Shown(kQuestion));
  // Escape closes the question too.
  Click(kNewGame);
  TapKey(tw::KeyCode::ESCAPE);
  EXPECT_FALSE(Shown(kQuestion));
  EXPECT_EQ(NewestSave().Day, 3) << "nothing written yet";

  Click(kNewGame);
  Click("MainMenu/ApproveNewGame/Card/Yes");
  auto saved = NewestSave();
  EXPECT_EQ(saved.Day, 1);
  EXPECT_FLOAT_EQ(saved.Money, 1000);
  EXPECT_EQ(saved.Settings.FOV, 75);
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "Main Scene" && !Loading::Instance()->IsLoading(); }));
  EXPECT_EQ(Interstitials(), 1);
}

// Continue loads the store behind the loading screen: the panel is up on the next frame, the bar
// rises over frames, the store wakes only once whole, and keys meanwhile do nothing.
TEST_F(MainMenu, ContinueLoadsBehindTheLoadingScreen) {
  WriteSave(3, 60);
  Load("Main Menu");
  Step();
  // Two presses within the frame: the second changes nothing.
  MainMenuManager* menu = MainMenuManager::Instance();
  menu->Continue();
  menu->Continue();
  Step();
  Loading* loading = Loading::Instance();
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->Panel()->ActiveInHierarchy());
  std::vector<float> bar;
  int frames = 0;
  while (m_Engine->LoadingInStages() && frames < 600) {
    bar.push_back(static_cast<tw::UIImage*>(UI("Loading/Track/Bar"))->FillAmount);
    EXPECT_TRUE(loading->Panel()->ActiveInHierarchy());
    EXPECT_EQ(PlayerInteraction::Instance(), nullptr) << "the store woke before it was whole";
    tw::Input::Current()->QueueKey(tw::KeyCode::ESCAPE, true);
    tw::Input::Current()->QueueKey(tw::KeyCode::ESCAPE, false);
    Step();
    ++frames;
  }
  ASSERT_FALSE(m_Engine->LoadingInStages());
  // The store has woken; the panel is still up for this frame, and a key now is still dropped.
  tw::Input::Current()->QueueKey(tw::KeyCode::ESCAPE, true);
  tw::Input::Current()->QueueKey(tw::KeyCode::ESCAPE, false);
  Step();
  EXPECT_FALSE(loading->IsLoading());
  bar.push_back(loading->Shown());
  EXPECT_GE(bar.size(), 3u);
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "the bar went back";
  EXPECT_GT(bar.back(), 0.5f);
  EXPECT_FLOAT_EQ(loading->Shown(), 1.0f);
  EXPECT_EQ(SceneName(), "Main Scene");
  Step(3);
  EXPECT_FALSE(loading->Panel()->ActiveInHierarchy());
  ASSERT_NE(PlayerInteraction::Instance(), nullptr);
  EXPECT_FALSE(Shown("PauseMenu/Menu")) << "an Escape pressed while loading opened the pause menu";
  EXPECT_EQ(tw::Time::TimeScale(), 1.0f);
  EXPECT_EQ(NewestSave().Day, 3) << "the saved store was continued";
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_EQ(tw::Audio::Get().CurrentMusic(), "Corner Shop");
}

TEST_F(MainMenu, ServicesAreAskedWithTheAddressesOfTheContent) {
  Load("Main Menu");
  Step();
  Click("MainMenu/Links/PrivacyPolicy");
  Click("MainMenu/Links/MoreGames");
  Click("MainMenu/Links/RateUs");
  EXPECT_EQ(m_Log.Capture().CountContaining("privacy page requested (https://tillwick.example/privacy)"), 1);
  EXPECT_EQ(m_Log.Capture().CountContaining("other apps page requested (https://tillwick.example/more-games)"), 1);
  EXPECT_EQ(m_Log.Capture().CountContaining("rating prompt requested"), 1);
  Click("MainMenu/Card/Quit");
  EXPECT_TRUE(m_Engine->QuitRequested());
}
