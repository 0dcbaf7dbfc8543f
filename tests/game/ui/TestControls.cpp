// The controls a player changes and the sessions a player records, played in the store: the
// settings' controls list rebinds a key for the dispatcher, the badges and the next run; a
// recorded session replays to the same saved game.
#include <cmath>
#include <sstream>

#include "engine/console/Console.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/UIText.h"
#include "game/days/StoreStatus.h"
#include "game/days/StoreStatusSign.h"
#include "game/player/FirstPersonController.h"
#include "game/player/InputActions.h"
#include "game/player/KeyBindings.h"
#include "game/player/PlayerController.h"
#include "tests/game/ui/MenuFixture.h"

namespace tillwick::testing {

namespace {

using tw::KeyCode;

class ControlsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Load("Main Scene");
    Step(3);
  }

  // Stands in the store a little way in front of the door's sign, looking at its face.
  void FaceTheSign() {
    PlayerController* player = PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    player->GetTransform().SetPositionAndRotation({2, 0.05f, -1.0f}, tw::Quat::Euler(0, 0, 0));
    Step(2);
    auto* fpc = m_Engine->GetScene().FindObjectOfType<FirstPersonController>();
    ASSERT_NE(fpc, nullptr);
    float pitch = std::atan2(1.62f - 1.25f, 1.25f) * 180.0f / 3.14159265f;
    InputActions* actions = InputActions::Instance();
    float perPixel = InputActions::kDegreesPerPixel * actions->LookSensitivity;
    tw::Input::Current()->QueueMouseDelta(0, -(pitch - fpc->Pitch()) / perPixel);
    Step(3);
  }
  bool StoreOpen() { return StoreStatus::Instance() && StoreStatus::Instance()->IsOpen(); }

  // The key badges of the hints on screen.
  std::vector<std::string> Badges() {
    std::vector<std::string> out;
    tw::UIElement* hints = UI("PlayerHUD/Hints");
    if (!hints) return out;
    for (auto& entry : hints->Children())
      if (entry->ActiveSelf())
        if (auto* t = entry->Find<tw::UIText>("Button/Text")) out.push_back(t->Text);
    return out;
  }
  std::string Line() { return UI("Settings/Controls/Line") ? static_cast<tw::UIText*>(UI("Settings/Controls/Line"))->Text : ""; }
  std::string Cell(const char* control, const char* column) {
    auto* t = dynamic_cast<tw::UIText*>(UI(std::string("Settings/Controls/List/Content/") + control + "/" + column + "/Text"));
    return t ? t->Text : "(none)";
  }
  void OpenControls() {
    TapKey(KeyCode::ESCAPE);
    Click("PauseMenu/Menu/Card/Settings");
    Click("Settings/Card/Controls");
    ASSERT_TRUE(Shown("Settings/Controls"));
  }
  void CloseMenus() {
    for (int i = 0; i < 4 && (Shown("Settings") || Shown("PauseMenu/Menu")); ++i) TapKey(KeyCode::ESCAPE);
    ASSERT_FALSE(Shown("PauseMenu/Menu"));
  }
};

}  // namespace

TEST_F(ControlsTest, UseReboundToFOpensTheSignWithFAloneAndStaysAfterARestart) {
  FaceTheSign();
  ASSERT_FALSE(StoreOpen());
  ASSERT_EQ(Badges(), std::vector<std::string>{"E"}) << "the sign's hint is not on screen";

  OpenControls();
  EXPECT_EQ(Cell("Use", "Key"), "E");
  Click("Settings/Controls/List/Content/Use/Key");
  EXPECT_EQ(Cell("Use", "Key"), "Press a key");
  TapKey(KeyCode::F);
  EXPECT_EQ(Cell("Use", "Key"), "F");
  EXPECT_EQ(Line(), "Use is now on F");
  // The list and the pause menu close on Esc as always: the wait took only the one key.
  Click("Settings/Controls/Back");
  Click("Settings/Card/Save");
  CloseMenus();

  EXPECT_EQ(Badges(), std::vector<std::string>{"F"});
  TapKey(KeyCode::E);
  EXPECT_FALSE(StoreOpen()) << "E still uses";
  TapKey(KeyCode::F);
  EXPECT_TRUE(StoreOpen()) << "F does not use";
  EXPECT_EQ(NewestSave().Settings.KeyBindings, (std::map<std::string, std::string>{{"Use", "F"}}));
  EXPECT_EQ(tw::CommandRegistry::Get().State()["input"]["rebound"]["keys"]["Use"], "F");

  Restart();
  Load("Main Scene");
  Step(3);
  FaceTheSign();
  bool before = StoreOpen();
  EXPECT_EQ(Badges(), std::vector<std::string>{"F"});
  TapKey(KeyCode::E);
  EXPECT_EQ(StoreOpen(), before);
  TapKey(KeyCode::F);
  EXPECT_NE(StoreOpen(), before) << "F lost after the restart";
}

TEST_F(ControlsTest, ATakenKeyIsSwappedEscCancelsAndResetPutsTheDefaultsBack) {
  OpenControls();
  Click("Settings/Controls/List/Content/Use/Key");
  TapKey(KeyCode::R);  // Take's
  EXPECT_EQ(Line(), "R was Take's: Take is now on E");
  EXPECT_EQ(KeyFor(PlayerControl::USE), KeyCode::R);
  EXPECT_EQ(KeyFor(PlayerControl::TAKE), KeyCode::E);
  EXPECT_EQ(Cell("Take", "Key"), "E");

  // Esc leaves the binding and the screens as they were.
  Click("Settings/Controls/List/Content/Use/Key");
  TapKey(KeyCode::ESCAPE);
  EXPECT_EQ(Line(), "Unchanged");
  EXPECT_EQ(KeyFor(PlayerControl::USE), KeyCode::R);
  EXPECT_TRUE(Shown("Settings/Controls"));

  // A key that walks is refused with the reason.
  Click("Settings/Controls/List/Content/Use/Key");
  TapKey(KeyCode::W);
  EXPECT_EQ(Line(), "W walks; choose another key");
  EXPECT_EQ(KeyFor(PlayerControl::USE), KeyCode::R);

  // A controller's button pressed on the key's cell binds the button.
  Click("Settings/Controls/List/Content/Use/Pad");
  TapKey(KeyCode::PAD_Y);
  EXPECT_EQ(PadFor(PlayerControl::USE), KeyCode::PAD_Y);
  EXPECT_EQ(PadFor(PlayerControl::OPEN_CLOSE), KeyCode::PAD_A);

  // The console's key moves with its row (the last one: the wheel brings it up).
  tw::Vec2 list = UI("Settings/Controls/List")->Center();
  tw::Input::Current()->QueuePointer(tw::PointerEventKind::MOVE, list.x, list.y);
  tw::Input::Current()->QueueScroll(-20);
  Step(2);
  Click("Settings/Controls/List/Content/Console/Key");
  TapKey(KeyCode::F1);
  EXPECT_EQ(Cell("Console", "Key"), "F1");
  TapKey(KeyCode::F1);
  EXPECT_TRUE(tw::Console::Current()->IsOpen());
  TapKey(KeyCode::F1);
  EXPECT_FALSE(tw::Console::Current()->IsOpen());

  Click("Settings/Controls/Reset");
  EXPECT_EQ(KeyFor(PlayerControl::USE), KeyCode::E);
  EXPECT_EQ(KeyFor(PlayerControl::TAKE), KeyCode::R);
  EXPECT_EQ(PadFor(PlayerControl::USE), KeyCode::PAD_A);
  EXPECT_EQ(Cell("Use", "Key"), "E");
  SettingsContainer stored;
  StoreBindings(stored);
  EXPECT_TRUE(stored.KeyBindings.empty() && stored.PadBindings.empty());
  EXPECT_EQ(tw::Console::Current()->OpenKey, KeyCode::BACKQUOTE);
}

// Stored bindings apply over the defaults; what no longer fits is skipped with a warning.
TEST_F(ControlsTest, StoredBindingsApplyAndBadOnesKeepTheDefaults) {
  SettingsContainer s;
  s.KeyBindings = {{"Use", "F"}, {"Nope", "G"}, {"Take", "PadA"}, {"Drop", "W"}, {"Throw", "NotAKey"}};
  s.PadBindings = {{"Use", "PadY"}, {"Jump", "E"}};
  m_Log.Expect("Settings: no key binding 'Nope' to 'G'; keeping the default");
  m_Log.Expect("Settings: no key binding 'Take' to 'PadA'; keeping the default");
  m_Log.Expect("Settings: Drop cannot be on W: W walks; choose another key");
  m_Log.Expect("Settings: no key binding 'Throw' to 'NotAKey'; keeping the default");
  m_Log.Expect("Settings: no button binding 'Jump' to 'E'; keeping the default");
  ApplyBindings(s);
  EXPECT_EQ(KeyFor(PlayerControl::USE), KeyCode::F);
  EXPECT_EQ(KeyFor(PlayerControl::TAKE), KeyCode::R);
  EXPECT_EQ(KeyFor(PlayerControl::DROP), KeyCode::T);
  EXPECT_EQ(PadFor(PlayerControl::USE), KeyCode::PAD_Y);
  EXPECT_EQ(PadFor(PlayerControl::OPEN_CLOSE), KeyCode::PAD_A);  // swapped on the way in
  SettingsContainer back;
  StoreBindings(back);
  EXPECT_EQ(back.KeyBindings, (std::map<std::string, std::string>{{"Use", "F"}}));
  EXPECT_EQ(back.PadBindings, (std::map<std::string, std::string>{{"OpenClose", "PadA"}, {"Use", "PadY"}}));
}

// Input fed from outside the frames, as the window feeds it, is recorded; a fresh run of the
// recording, over an empty save folder of its own, reaches the same save text.
TEST_F(ControlsTest, ARecordedSessionReplaysToTheIdenticalSave) {
  tw::Random::Seed(4242);
  Restart();
  std::ostringstream recording;
  auto recorder = std::make_unique<tw::InputRecorder>(recording, tw::Time::RealTime());
  recorder->Seed(4242);
  tw::Input::Current()->AddRecorder(recorder.get());
  Load("Main Scene");
  tw::Input* in = tw::Input::Current();
  // Walk and turn; open the store from the console, typed; change a setting in the pause menu.
  in->QueueAxis("Horizontal", 0.5f);
  in->QueueKey(KeyCode::W, true);
  Step(25);
  in->QueueAxis("Horizontal", 0);
  in->QueueKey(KeyCode::W, false);
  in->QueueMouseDelta(35, -12);
  Step(5);
  TapKey(KeyCode::BACKQUOTE);
  in->QueueText("store.open");
  Step(1);
  TapKey(KeyCode::RETURN);
  TapKey(KeyCode::ESCAPE);  // the console closes
  ASSERT_TRUE(StoreOpen());
  TapKey(KeyCode::ESCAPE);  // the pause menu
  Click("PauseMenu/Menu/Card/Settings");
  Click("Settings/Card/InvertY/Value");
  CloseMenus();
  Step(240);
  in->RemoveRecorder(recorder.get());
  const long recordedFrames = recorder->Frames();
  recorder.reset();
  const std::string played = SaveManager::Instance()->ToJson().dump(1);
  ASSERT_NE(played.find("\"InvertYAxis\": true"), std::string::npos);

  tw::InputScriptResult script = tw::InputScript::Parse(recording.str());
  ASSERT_TRUE(script.Ok()) << script.Error;
  ASSERT_TRUE(script.HasFrames);
  ASSERT_EQ(script.Seed, 4242u);
  m_Engine.reset();
  fs::path replayDir = m_Dir / "replay";
  fs::create_directories(replayDir);
  tw::Random::Seed(*script.Seed);
  m_Engine = std::make_unique<tw::Engine>();
  GameStartOptions options;
  options.ContentDir = TW_CONTENT_DIR;
  options.DataDir = replayDir.string();
  options.Script = &script.Events;
  std::string error;
  ASSERT_TRUE(StartGame(*m_Engine, options, error)) << error;
  Load("Main Scene");
  auto* player = m_Engine->GetSystem<tw::InputScriptPlayer>();
  ASSERT_NE(player, nullptr);
  long replayed = 0;
  while (std::optional<float> dt = player->NextFrameDt()) {
    m_Engine->Step(*dt);
    ++replayed;
  }
  EXPECT_EQ(replayed, recordedFrames);
  EXPECT_EQ(SaveManager::Instance()->ToJson().dump(1), played);
}

}  // namespace tillwick::testing
