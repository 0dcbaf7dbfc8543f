// The store's pause menu: what Escape does in each state of play, and the way back to the main
// menu.
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Pause.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/days/DayCycleManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInteraction.h"
#include "game/ui/EscapeMenuManager.h"
#include "game/ui/SettingsMenuManager.h"
#include "tests/game/ui/MenuFixture.h"

using namespace tillwick;
using namespace tillwick::testing;

namespace {

constexpr const char* kMenu = "PauseMenu/Menu";

// Every test starts in the running store. Player is fetched once in SetUp and not refreshed, so a
// test that restarts or changes scene must not use it afterwards.
class PauseMenu : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Load("Main Scene");
    Step(5);
    Player = PlayerController::Instance();
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // Player unchecked.
    ASSERT_NE(Player, nullptr);
  }
  void Escape() { TapKey(tw::KeyCode::ESCAPE); }
  // How far the player walks forward in half a second with the stick held.
  float Walked() {
    tw::Vec3 before = Player->GetTransform().Position();
    tw::Input::Current()->QueueAxis("Vertical", 1);
    // Counts frames, not game time, so it also ends while the game is paused and then measures
    // that the player stayed put. The stick is released and one more frame run, so the next call
    // starts from rest.
    Step(30);
    tw::Input::Current()->QueueAxis("Vertical", 0);
    Step();
    return tw::Distance(before, Player->GetTransform().Position());
  }
  // The finished day on screen, held there as the day's statement holds it.
  void FinishTheDay() {
    DayCycleManager* day = DayCycleManager::Instance();
    // The fixture registers itself as the one handling the day's end, so the finished state stays
    // until a test has looked at it.
    day->TakeOverDayEnd(this);
    day->FinishTheDay();
    Step();
    ASSERT_TRUE(day->DayFinished());
  }

  PlayerController* Player = nullptr;
};

}  // namespace

TEST_F(PauseMenu, EscapePausesAndStillsThePlayerAndEscapeAgainGivesItAllBack) {
  // Walking first shows that the player can move at all; without it, the stillness checked under
  // the menu would prove nothing.
  ASSERT_GT(Walked(), 0.5f);
  Escape();
  EXPECT_TRUE(Shown(kMenu));
  EXPECT_EQ(tw::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(tw::Pause::IsHeld(*EscapeMenuManager::Instance(), "menu"));
  EXPECT_TRUE(PlayerInteraction::Instance()->Pause());
  EXPECT_FALSE(tw::Input::Current()->CursorLocked()) << "the menu needs the pointer";
  EXPECT_LT(Walked(), 1e-4f);
  Escape();
  EXPECT_FALSE(Shown(kMenu));
  EXPECT_EQ(tw::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(PlayerInteraction::Instance()->Pause());
  EXPECT_GT(Walked(), 0.5f);
  // Opening and closing each ask for one, so the two presses so far make 2.
  EXPECT_EQ(Interstitials(), 2) << "one for every Escape";

  // The buttons: continue closes, settings opens the settings over it.
  Escape();
  Click("PauseMenu/Menu/Card/Continue");
  EXPECT_FALSE(Shown(kMenu));
  EXPECT_EQ(tw::Time::TimeScale(), 1.0f);
}

TEST_F(PauseMenu, WithTheSettingsOpenEscapeClosesOnlyTheSettings) {
  Escape();
  Click("PauseMenu/Menu/Card/Settings");
  EXPECT_TRUE(Shown("Settings"));
  // Escape acts on the topmost panel only: the settings go, while the menu below stays and keeps
  // time stopped.
  Escape();
  EXPECT_FALSE(Shown("Settings"));
  EXPECT_TRUE(Shown(kMenu));
  EXPECT_EQ(tw::Time::TimeScale(), 0.0f);
}

TEST_F(PauseMenu, InAModeEscapeOpensNoMenuButStillAsksForAnInterstitial) {
  // A carried box is a mode: the dispatcher forwards the controls to it.
  PlayerInteraction::Instance()->SetCurrentInteraction(InteractactableType::BOX);
  // Guards the test's premise: outside a mode the same key would open the menu.
  ASSERT_TRUE(PlayerInteraction::Instance()->InInteraction());
  Escape();
  EXPECT_FALSE(Shown(kMenu));
  EXPECT_EQ(tw::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Interstitials(), 1);
}

TEST_F(PauseMenu, OverTheFinishedDayClosingLeavesItPausedAndNothingIsSaved) {
  FinishTheDay();
  ASSERT_FALSE(Player->Enabled);
  Escape();
  ASSERT_TRUE(Shown(kMenu));
  auto* save = static_cast<tw::UIButton*>(UI("PauseMenu/Menu/Card/Save"));
  EXPECT_FALSE(save->InteractableInHierarchy()) << "saving over the statement's save would issue the bills twice";
  EXPECT_TRUE(Shown("PauseMenu/Menu/Card/SaveNotice"));
  EXPECT_EQ(static_cast<tw::UIText*>(UI("PauseMenu/Menu/Card/SaveNotice"))->Text,
            "The game saves when the next day starts.");
  // Closing the menu gives up only the menu's own hold on time. The finished day has its own, so
  // the scale stays 0 and the player stays disabled.
  Escape();
  EXPECT_FALSE(Shown(kMenu));
  EXPECT_EQ(tw::Time::TimeScale(), 0.0f) << "the finished day holds the game";
  EXPECT_FALSE(Player->Enabled);
  EXPECT_LT(Walked(), 1e-4f);

  // Settings saved here wait for the next day's save.
  size_t files = Saves().size();
  Escape();
  Click("PauseMenu/Menu/Card/Settings");
  Click("Settings/Card/Save");
  EXPECT_EQ(Saves().size(), files);
  EXPECT_TRUE(Shown("Settings/Card/Notice"));
  // Closes the settings only, leaving the menu up so that its main menu button can be clicked.
  Escape();

  // The way back writes nothing either.
  Click("PauseMenu/Menu/Card/MainMenu");
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "Main Menu"; }, 120));
  EXPECT_EQ(Saves().size(), files);
}

TEST_F(PauseMenu, MainMenuSavesThenLeavesASecondLaterIntoAFreshMenu) {
  // The menu as a fresh start shows it, to compare with.
  tw::RenderSettings fresh;
  {
    MenuFixture::Restart();
    Load("Main Menu");
    Step(3);
    // Taken as a copy, because the settings are read again through the same call at the end and
    // the two must be separate values to compare.
    fresh = tw::RenderSettings::Get();
    Restart();
    Load("Main Scene");
    Step(5);
  }
  // Counted after both restarts, so the difference below comes from the main menu button alone.
  size_t files = Saves().size();
  Escape();
  // Presses after the first do nothing; input waits for the menu.
  EscapeMenuManager::Instance()->MainMenu();
  double pressed = tw::Time::RealTime();
  EscapeMenuManager::Instance()->MainMenu();
  // No frame has run since the two calls, so the save is written within the first call and the
  // second adds no file.
  EXPECT_EQ(Saves().size(), files + 1) << "the save comes first";
  Step();
  // A key pressed during the wait must neither close the menu nor stop the departure.
  tw::Input::Current()->QueueKey(tw::KeyCode::ESCAPE, true);
  tw::Input::Current()->QueueKey(tw::KeyCode::ESCAPE, false);
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "Main Menu"; }, 120));
  // The open menu has stopped game time, so the one second wait has to run on real time or it
  // would never end.
  EXPECT_NEAR(tw::Time::RealTime() - pressed, 1.0, 0.05);
  EXPECT_EQ(Saves().size(), files + 1);
  Step(2);
  EXPECT_EQ(tw::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(tw::Input::Current()->CursorLocked());
  const tw::RenderSettings& now = tw::RenderSettings::Get();
  // The light and sky are compared field by field with the fresh menu's, so nothing of the store's
  // look may linger after the change of scene.
  EXPECT_EQ(now.AmbientSky, fresh.AmbientSky);
  EXPECT_EQ(now.AmbientEquator, fresh.AmbientEquator);
  EXPECT_EQ(now.AmbientGround, fresh.AmbientGround);
  EXPECT_EQ(now.SkyTop, fresh.SkyTop);
  EXPECT_EQ(now.SkyHorizon, fresh.SkyHorizon);
  EXPECT_EQ(now.SkyRotation, fresh.SkyRotation);
  EXPECT_EQ(now.LensFlareIntensity, fresh.LensFlareIntensity);
  EXPECT_TRUE(Shown("MainMenu/Card/Continue")) << "the saved store can be continued";
}

TEST_F(PauseMenu, TheTouchLayoutsPauseButtonIsEscape) {
  Restart(true);
  Load("Main Scene");
  Step(3);
  ASSERT_TRUE(Shown("PauseMenu/PauseButton"));
  Click("PauseMenu/PauseButton");
  EXPECT_TRUE(Shown(kMenu));
  // The menu shows within the click, but the button's disappearance is only checked after a
  // further frame.
  Step();
  EXPECT_FALSE(Shown("PauseMenu/PauseButton")) << "the menu covers its own button";
  Click("PauseMenu/Menu/Card/Continue");
  EXPECT_FALSE(Shown(kMenu));
  EXPECT_EQ(tw::Time::TimeScale(), 1.0f);
}
