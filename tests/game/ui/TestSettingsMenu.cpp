// The settings menu: each setting applies at once where the player feels it, is kept in the save
// game's settings, and comes back shown and applied after a restart.
#include "engine/graphics/Renderables.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "game/player/CameraSettings.h"
#include "game/player/FirstPersonController.h"
#include "game/player/InputActions.h"
#include "game/ui/SFXManager.h"
#include "game/ui/SettingsMenuManager.h"
#include "tests/game/ui/MenuFixture.h"

using namespace tillwick;
using namespace tillwick::testing;

namespace {

// No scene is loaded in SetUp: each test picks the store or the main menu, and Menu is null until
// then. After a Restart one of the two has to be called again, since Menu would still point at the
// earlier menu.
class SettingsMenu : public MenuFixture {
 protected:
  void InStore() {
    Load("Main Scene");
    Step(3);
    Menu = SettingsMenuManager::Instance();
    ASSERT_NE(Menu, nullptr);
  }
  void InMainMenu() {
    Load("Main Menu");
    Step(2);
    Menu = SettingsMenuManager::Instance();
    ASSERT_NE(Menu, nullptr);
  }
  // The cast is unchecked, so the path must name a text element; the casts on dropdowns, toggles
  // and sliders below rely on the same rule.
  std::string Text(const std::string& path) { return static_cast<tw::UIText*>(UI(path))->Text; }
  float Yaw() { return FirstPerson()->GetTransform().EulerAngles().y; }
  FirstPersonController* FirstPerson() { return GetSceneObject<FirstPersonController>(); }
  template <class T>
  T* GetSceneObject() {
    return m_Engine->GetScene().FindObjectOfType<T>();
  }
  // The movement is only queued, and the view turns when the next frame reads it. Callers can
  // therefore compare angles right after this returns.
  void Turn(float dx, float dy) {
    tw::Input::Current()->QueueMouseDelta(dx, dy);
    Step();
  }

  SettingsMenuManager* Menu = nullptr;
};

}  // namespace

TEST_F(SettingsMenu, AResolutionBeyondTheListTakesTheLastAndWithoutAListNothing) {
  struct Case {
    std::vector<tw::ScreenResolution> Modes;
    int Asked;
    int Stored;
  } cases[] = {
      {{{1280, 720}, {1600, 900}, {1920, 1080}}, 99, 2},
      {{{1280, 720}, {1600, 900}, {1920, 1080}}, -4, 0},
      {{{1280, 720}, {1600, 900}, {1920, 1080}}, 1, 1},
      {{}, 1, -1},
  };
  for (const Case& c : cases) {
    tw::Screen::Reset();
    // The list of modes is in place before the restart, so the menu finds it when it starts. With
    // three modes, 99 is stored as 2 and -4 as 0; with none, -1 is stored and no mode counts as
    // chosen.
    tw::Screen::Headless()->SetResolutions(c.Modes);
    Restart();
    InMainMenu();
    Menu->SetResolution(c.Asked);
    EXPECT_EQ(Menu->Settings().ResolutionSetting, c.Stored) << "asked " << c.Asked << " of " << c.Modes.size();
    // A stored -1 is no index, so the list may only be read when the value is 0 or more.
    if (c.Stored >= 0) {
      EXPECT_EQ(tw::Screen::Headless()->Size(), c.Modes[size_t(c.Stored)]);
      EXPECT_TRUE(Menu->Settings().ScreenModeChosen);
    } else {
      EXPECT_FALSE(Menu->Settings().ScreenModeChosen);
    }
  }
}

TEST_F(SettingsMenu, TheFieldOfViewIsStoredWholeShownAndGivenToTheCameraAsIs) {
  InStore();
  Menu->SetFOV(72.9f);
  // The fraction is cut off, not rounded: 72.9 is stored and shown as 72, while the camera gets
  // the full 72.9.
  EXPECT_EQ(Menu->Settings().FOV, 72);
  EXPECT_EQ(Text("Settings/Card/FOV/Number"), "72");
  EXPECT_FLOAT_EQ(GetSceneObject<CameraSettings>()->FOV(), 72.9f);
  EXPECT_EQ(SaveManager::Instance()->Settings.FOV, 72) << "the save game's own container";
}

TEST_F(SettingsMenu, SensitivityAndInversionTurnTheView) {
  InStore();
  Menu->SetSensitivity(0.5f);
  EXPECT_EQ(Text("Settings/Card/Sensitivity/Number"), "0.50");
  float start = Yaw();
  Turn(100, 0);
  // A mouse unit turns the view by 0.2 degrees times the sensitivity: 100 units at 0.5 give 10
  // degrees, and at 1.0 they give 20.
  EXPECT_NEAR(Yaw() - start, 10.0f, 1e-3f);
  Menu->SetSensitivity(1.0f);
  EXPECT_EQ(Text("Settings/Card/Sensitivity/Number"), "1.00");
  start = Yaw();
  Turn(100, 0);
  EXPECT_NEAR(Yaw() - start, 20.0f, 1e-3f);

  // The mouse moved down looks down, and up with Y inverted (pitch grows downward).
  Turn(0, -50);
  EXPECT_GT(FirstPerson()->Pitch(), 0.0f);
  float pitch = FirstPerson()->Pitch();
  Menu->InvertYAxis(true);
  Turn(0, -50);
  EXPECT_LT(FirstPerson()->Pitch(), pitch);
  // The sensitivity is still 1.0, so the same 100 units turn the view by 20 degrees the other way.
  Menu->InvertXAxis(true);
  start = Yaw();
  Turn(100, 0);
  EXPECT_NEAR(Yaw() - start, -20.0f, 1e-3f);
}

TEST_F(SettingsMenu, SoundSettingsReachTheAudio) {
  InStore();
  auto* silent = tw::Audio::Silent();
  Menu->SetEffectsVolume(0.5f);
  EXPECT_EQ(Text("Settings/Card/EffectsVolume/Number"), "50%");
  // The volume is checked on an effect played after the change, as the silent audio records each
  // effect with the volume it was played at.
  SFXManager::Instance()->PlayMouseClickSFX();
  ASSERT_NE(silent->LastEffect(), nullptr);
  EXPECT_FLOAT_EQ(silent->LastEffect()->Volume, 0.5f);
  Menu->SetMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(silent->AppliedMusicVolume(), 0.25f);
  Menu->SetMusic(false);
  EXPECT_FALSE(silent->MusicAudible());
  // Music goes back on first, so the silence that follows can only come from the main sound
  // switch.
  Menu->SetMusic(true);
  Menu->SetSound(false);
  EXPECT_FALSE(silent->MusicAudible()) << "all game sound off";
  // With sound off the effect is not played at volume 0 but not played at all, so the count stays
  // the same.
  size_t played = silent->Effects().size();
  SFXManager::Instance()->PlayCoinSFX();
  EXPECT_EQ(silent->Effects().size(), played);
}

TEST_F(SettingsMenu, AfterSaveSettingsARestartShowsAndAppliesEveryValue) {
  tw::Screen::Headless()->SetResolutions({{1280, 720}, {1920, 1080}});
  InMainMenu();
  Click("MainMenu/Card/Settings");
  ASSERT_TRUE(Shown("Settings"));
  Menu->SetQuality(0);
  Menu->SetResolution(0);
  Menu->SetFullscreen(false);
  Menu->SetFOV(81);
  Menu->SetSensitivity(1.25f);
  Menu->InvertYAxis(true);
  Menu->SetLanguage(0);
  Menu->SetMusicVolume(0.3f);
  Menu->SetEffectsVolume(0.6f);
  Menu->SetMusic(false);
  Menu->SetTouchControls(1);
  Click("Settings/Card/Save");
  ASSERT_EQ(Saves().size(), 1u);
  Click("Settings/Card/Back");
  EXPECT_FALSE(Shown("Settings"));

  // Audio and screen live outside the engine and would keep the values applied above. Resetting
  // them means that what is checked later can only have come from the save.
  tw::Audio::Reset();
  tw::Screen::Reset();
  // The reset also drops the list of modes. It is given again so that the saved index 0 still
  // means 1280 x 720.
  tw::Screen::Headless()->SetResolutions({{1280, 720}, {1920, 1080}});
  Restart();
  // Set in the main menu but read in the store: both scenes have to share the same saved settings.
  InStore();
  Menu->SetEnable(true);
  EXPECT_EQ(static_cast<tw::UIDropdown*>(UI("Settings/Card/Quality/Value"))->CaptionText(), "Low");
  EXPECT_EQ(static_cast<tw::UIDropdown*>(UI("Settings/Card/Resolution/Value"))->CaptionText(), "1280 x 720");
  EXPECT_EQ(static_cast<tw::UIDropdown*>(UI("Settings/Card/Language/Value"))->CaptionText(), "English");
  EXPECT_EQ(static_cast<tw::UIDropdown*>(UI("Settings/Card/Touch/Value"))->CaptionText(), "On");
  EXPECT_FALSE(static_cast<tw::UIToggle*>(UI("Settings/Card/FullScreen/Value"))->IsOn());
  EXPECT_TRUE(static_cast<tw::UIToggle*>(UI("Settings/Card/InvertY/Value"))->IsOn());
  EXPECT_FALSE(static_cast<tw::UIToggle*>(UI("Settings/Card/Music/Value"))->IsOn());
  EXPECT_FLOAT_EQ(static_cast<tw::UISlider*>(UI("Settings/Card/FOV/Value"))->Value(), 81);
  EXPECT_EQ(Text("Settings/Card/FOV/Number"), "81");
  EXPECT_EQ(Text("Settings/Card/Sensitivity/Number"), "1.25");
  EXPECT_EQ(Text("Settings/Card/MusicVolume/Number"), "30%");
  // Applied: the quality, the camera, the look, the sound and the touch layout.
  EXPECT_EQ(tw::RenderQuality::Selected(), 0);
  EXPECT_FLOAT_EQ(GetSceneObject<CameraSettings>()->FOV(), 81);
  EXPECT_FLOAT_EQ(InputActions::Instance()->LookSensitivity, 1.25f);
  EXPECT_TRUE(InputActions::Instance()->InvertYAxis);
  EXPECT_FLOAT_EQ(tw::Audio::Get().EffectsVolume(), 0.6f);
  EXPECT_TRUE(tw::Audio::Get().IsMusicPaused());
  EXPECT_TRUE(tw::Input::Current()->TouchMode());
}

TEST_F(SettingsMenu, SavedValuesOutOfRangeAreClampedWhenAppliedAndKeptUntilChanged) {
  {
    // This save manager only writes the file and is gone before the store loads, so the odd values
    // have to be read back from disk.
    SaveManager writer;
    writer.Settings.FOV = 200;
    writer.Settings.QualitySetting = 9;
    writer.Save();
  }
  // The messages come while the store loads, so they have to be announced before it.
  m_Log.Expect("Settings: field of view 200 is outside 50-90; using 90");
  m_Log.Expect("Settings: quality level 9 is not in the quality table; using 2");
  InStore();
  EXPECT_FLOAT_EQ(GetSceneObject<CameraSettings>()->FOV(), 90);
  EXPECT_EQ(tw::RenderQuality::Selected(), 2);
  // Clamping touches only what is applied: the camera gets 90 and the quality level is 2, yet the
  // settings keep 200 and 9.
  EXPECT_EQ(Menu->Settings().FOV, 200);
  EXPECT_EQ(Menu->Settings().QualitySetting, 9);
  // Choosing a level replaces the stored 9 with a valid 1.
  Menu->SetQuality(1);
  EXPECT_EQ(Menu->Settings().QualitySetting, 1);
  EXPECT_EQ(tw::RenderQuality::Current().Name, "Medium");
}
