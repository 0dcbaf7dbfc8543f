// A game controller through the store: SDL's virtual joystick, opened as a game controller by
// the window's input bridge (no window needed), walks, looks, uses the sign, and works the pause
// menu and the settings with the d-pad and A/B.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/runtime/Random.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "game/days/StoreStatus.h"
#include "game/player/FirstPersonController.h"
#include "game/player/InputActions.h"
#include "game/player/PlayerController.h"
#include "render/InputBridge.h"
#include "render/Window.h"
#include "tests/game/ui/MenuFixture.h"

namespace tillwick::testing {

namespace {

class PadPlay : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    if (!m_Bridge.OpenControllers()) GTEST_SKIP() << "no controller support in this SDL";
    m_Index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(m_Index, 0) << SDL_GetError();
    m_Stick = SDL_JoystickOpen(m_Index);
    ASSERT_NE(m_Stick, nullptr) << SDL_GetError();
    // A virtual device's raw axes rest in the middle; a real pad's triggers rest released.
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Load("Main Scene");
    PadStep(3);
    ASSERT_EQ(m_Bridge.ControllerCount(), 1) << "the bridge did not open the virtual controller";
  }
  void TearDown() override {
    if (m_Stick) SDL_JoystickClose(m_Stick);
    if (m_Index >= 0) SDL_JoystickDetachVirtual(m_Index);
    m_Bridge.CloseControllers();
    MenuFixture::TearDown();
  }

  void PadStep(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) m_Bridge.Handle(e);
      m_Engine->Step(kDt);
    }
  }
  void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(m_Stick, b, down ? 1 : 0); }
  void Tap(SDL_GameControllerButton b) {
    Button(b, true);
    PadStep(2);
    Button(b, false);
    PadStep(2);
  }
  void Axis(SDL_GameControllerAxis a, float v) {
    SDL_JoystickSetVirtualAxis(m_Stick, a, Sint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
  }
  // SDL reads a trigger's whole raw range as 0..1.
  void Trigger(SDL_GameControllerAxis a, float pull) {
    SDL_JoystickSetVirtualAxis(m_Stick, a, Sint16(std::lround(std::clamp(pull * 2 - 1, -1.0f, 1.0f) * 32767)));
  }
  tw::UIElement* Focused() { return tw::UICanvas::Current()->Navigator().Focused(); }
  // Moves the focus with the d-pad toward the element, as a player would, until it is there.
  bool NavigateTo(const std::string& path) {
    tw::UIElement* target = UI(path);
    if (!target) return false;
    for (int i = 0; i < 30 && Focused() != target; ++i) {
      if (!Focused()) {
        Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        continue;
      }
      tw::Vec2 d = target->Center() - Focused()->Center();
      if (std::fabs(d.x) < 200)
        Tap(d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
      else
        Tap(d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    }
    if (Focused() != target) {
      std::string seen;
      for (tw::UIElement* e : tw::UICanvas::Current()->Navigator().Candidates()) seen += e->Path() + " ";
      ADD_FAILURE() << "stuck on " << (Focused() ? Focused()->Path() : "nothing") << "; can reach: " << seen;
    }
    return Focused() == target;
  }
  std::vector<std::string> Badges() {
    std::vector<std::string> out;
    if (tw::UIElement* hints = UI("PlayerHUD/Hints"))
      for (auto& entry : hints->Children())
        if (entry->ActiveSelf())
          if (auto* t = entry->Find<tw::UIText>("Button/Text")) out.push_back(t->Text);
    return out;
  }

  tw::render::Window m_Window;  // never opened
  tw::render::InputBridge m_Bridge{m_Window};
  int m_Index = -1;
  SDL_Joystick* m_Stick = nullptr;
};

}  // namespace

TEST_F(PadPlay, WalkLookUseTheSignAndChangeASettingInThePauseMenu) {
  PlayerController* player = PlayerController::Instance();
  ASSERT_NE(player, nullptr);
  tw::Transform& body = player->GetTransform();

  // The left stick walks forward (up is negative on SDL's stick); a light touch stays still.
  tw::Vec3 start = body.Position();
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.1f);
  PadStep(20);
  EXPECT_LT((body.Position() - start).Length(), 0.01f) << "inside the dead zone the player moved";
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -1);
  PadStep(40);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  PadStep(10);
  EXPECT_GT((body.Position() - start).Length(), 1.0f);

  // The right stick turns the view at a rate: twice the time, twice the turn.
  auto yaw = [&] { return body.Rotation().EulerAngles().y; };
  float y0 = yaw();
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
  PadStep(15);
  float y1 = yaw();
  PadStep(15);
  float y2 = yaw();
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  PadStep(2);
  auto turn = [](float a, float b) { return std::remainder(b - a, 360.0f); };
  EXPECT_GT(turn(y0, y1), 20.0f);
  EXPECT_NEAR(turn(y1, y2), turn(y0, y1), 3.0f);

  // At the sign: A uses it, and the badge shows A.
  body.SetPositionAndRotation({2, 0.05f, -1.0f}, tw::Quat::Euler(0, 0, 0));
  PadStep(2);
  auto* fpc = m_Engine->GetScene().FindObjectOfType<FirstPersonController>();
  float pitch = std::atan2(1.62f - 1.25f, 1.25f) * 180.0f / 3.14159265f;
  float perPixel = InputActions::kDegreesPerPixel * InputActions::Instance()->LookSensitivity;
  tw::Input::Current()->QueueMouseDelta(0, -(pitch - fpc->Pitch()) / perPixel);
  PadStep(3);
  ASSERT_FALSE(StoreStatus::Instance()->IsOpen());
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(StoreStatus::Instance()->IsOpen()) << "A did not use the sign";
  EXPECT_EQ(Badges(), std::vector<std::string>{"A"});

  // Start pauses; the d-pad reaches the settings, A opens them, and a toggle changes.
  Tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Shown("PauseMenu/Menu"));
  ASSERT_TRUE(NavigateTo("PauseMenu/Menu/Card/Settings"));
  EXPECT_TRUE(tw::UICanvas::Current()->Navigator().Shown());
  Tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(Shown("Settings"));
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->Path().rfind("Settings/", 0), 0u) << "the focus stayed under the settings: " << Focused()->Path();
  bool inverted = SaveManager::Instance()->Settings.InvertYAxis;
  ASSERT_TRUE(NavigateTo("Settings/Card/InvertY/Value"));
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_NE(SaveManager::Instance()->Settings.InvertYAxis, inverted);
  // A slider moves with left and right while focused.
  ASSERT_TRUE(NavigateTo("Settings/Card/Sensitivity/Value"));
  float speed = SaveManager::Instance()->Settings.MouseSensitivity;
  Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_GT(SaveManager::Instance()->Settings.MouseSensitivity, speed);

  // B backs out of the settings, then the pause menu comes back with its focus where it was.
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(Shown("Settings"));
  ASSERT_TRUE(Shown("PauseMenu/Menu"));
  EXPECT_EQ(Focused(), UI("PauseMenu/Menu/Card/Settings"));
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(Shown("PauseMenu/Menu"));
}

TEST_F(PadPlay, AControllerThatGoesLetsGoOfWhatItHeld) {
  tw::Input* in = tw::Input::Current();
  Button(SDL_CONTROLLER_BUTTON_LEFTSTICK, true);  // sprint, held
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 1);
  PadStep(3);
  EXPECT_TRUE(in->GetKey(tw::KeyCode::PAD_LEFT_STICK));
  EXPECT_GT(in->GetAxis("Horizontal"), 0.9f);
  SDL_JoystickClose(m_Stick);
  m_Stick = nullptr;
  SDL_JoystickDetachVirtual(m_Index);
  m_Index = -1;
  PadStep(3);
  EXPECT_EQ(m_Bridge.ControllerCount(), 0);
  EXPECT_FALSE(in->GetKey(tw::KeyCode::PAD_LEFT_STICK));
  EXPECT_EQ(in->GetAxis("Horizontal"), 0);
}

// A trigger is its button past half way and lets go under a third: a finger resting near the
// line does not flicker it.
TEST_F(PadPlay, ATriggerPressesPastHalfAndLetsGoUnderAThird) {
  tw::Input* in = tw::Input::Current();
  struct Case {
    float Pull;
    bool Held;
  } pulls[] = {{0.45f, false}, {0.6f, true}, {0.4f, true}, {0.55f, true}, {0.3f, false}, {0.45f, false}};
  for (const Case& c : pulls) {
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.Pull);
    PadStep(2);
    EXPECT_EQ(in->GetKey(tw::KeyCode::PAD_RIGHT_TRIGGER), c.Held) << c.Pull;
    EXPECT_NEAR(in->GetAxis("Pad Right Trigger"), c.Pull, 0.02f);
  }
}

// A session played through the window's input path (SDL's keyboard, mouse and controller events
// into the bridge) and recorded; its replay in a fresh game reaches the identical save text.
TEST_F(PadPlay, ASessionThroughTheWindowsInputPathReplaysToTheIdenticalSave) {
  m_Engine.reset();
  tw::Random::Seed(99);
  Restart();
  std::ostringstream text;
  auto recorder = std::make_unique<tw::InputRecorder>(text, tw::Time::RealTime());
  recorder->Seed(99);
  tw::Input::Current()->AddRecorder(recorder.get());
  Load("Main Scene");
  auto key = [&](SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    m_Bridge.Handle(e);
  };
  auto type = [&](const char* t) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", t);
    m_Bridge.Handle(e);
  };
  // Walk with the stick and the keys, open the store from the console, then pause and invert the
  // look with the pad in the settings.
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -1);
  key(SDLK_d, true);
  PadStep(20);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  key(SDLK_d, false);
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.8f);
  PadStep(10);
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  key(SDLK_BACKQUOTE, true);
  PadStep(1);
  key(SDLK_BACKQUOTE, false);
  type("store.open");
  PadStep(1);
  key(SDLK_RETURN, true);
  PadStep(1);
  key(SDLK_RETURN, false);
  key(SDLK_ESCAPE, true);
  PadStep(1);
  key(SDLK_ESCAPE, false);
  PadStep(2);
  ASSERT_TRUE(StoreStatus::Instance()->IsOpen());
  Tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(NavigateTo("PauseMenu/Menu/Card/Settings"));
  Tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(NavigateTo("Settings/Card/InvertY/Value"));
  Tap(SDL_CONTROLLER_BUTTON_A);
  Tap(SDL_CONTROLLER_BUTTON_B);
  Tap(SDL_CONTROLLER_BUTTON_START);
  PadStep(120);
  tw::Input::Current()->RemoveRecorder(recorder.get());
  const long recorded = recorder->Frames();
  recorder.reset();
  const std::string played = SaveManager::Instance()->ToJson().dump(1);
  ASSERT_TRUE(SaveManager::Instance()->Settings.InvertYAxis);

  tw::InputScriptResult script = tw::InputScript::Parse(text.str());
  ASSERT_TRUE(script.Ok()) << script.Error;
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
  long replayed = 0;
  while (std::optional<float> dt = player->NextFrameDt()) {
    m_Engine->Step(*dt);
    ++replayed;
  }
  EXPECT_EQ(replayed, recorded);
  EXPECT_EQ(SaveManager::Instance()->ToJson().dump(1), played);
}

}  // namespace tillwick::testing
