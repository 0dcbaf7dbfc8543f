// Window events reach the input model as the game reads them. No window is opened: the events
// are made by hand, as SDL would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "render/InputBridge.h"
#include "render/Window.h"

using namespace tw;
using namespace tw::render;

namespace {
SDL_Event Key(SDL_Keycode k, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  return e;
}
SDL_Event Motion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}
struct BridgeFixture : ::testing::Test {
  Input input;
  Window window;  // never opened
  InputBridge bridge{window};
};
}  // namespace

TEST_F(BridgeFixture, KeysTextAndWheel) {
  struct Case {
    SDL_Keycode Sdl;
    KeyCode Key;
  } cases[] = {{SDLK_e, KeyCode::E},           {SDLK_SPACE, KeyCode::SPACE},     {SDLK_LSHIFT, KeyCode::LEFT_SHIFT},
               {SDLK_ESCAPE, KeyCode::ESCAPE}, {SDLK_KP_ENTER, KeyCode::KEYPAD_ENTER}, {SDLK_5, KeyCode::ALPHA5},
               {SDLK_KP_0, KeyCode::KEYPAD0},  {SDLK_F5, KeyCode::F5},           {SDLK_UP, KeyCode::UP_ARROW}};
  for (const Case& c : cases) bridge.Handle(Key(c.Sdl, true));
  SDL_Event repeat = Key(SDLK_r, true);
  repeat.key.repeat = 1;  // held keys repeat; the model wants the press once
  bridge.Handle(repeat);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "4,99 €");
  bridge.Handle(text);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  bridge.Handle(wheel);
  input.ProcessFrame(0);
  for (const Case& c : cases) EXPECT_TRUE(input.GetKeyDown(c.Key)) << KeyCodeName(c.Key);
  EXPECT_FALSE(input.GetKey(KeyCode::R));
  EXPECT_EQ(input.TextThisFrame(), "4,99 €");
  EXPECT_EQ(input.ScrollDelta(), -2);
  bridge.Handle(Key(SDLK_e, false));
  input.ProcessFrame(0.1);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::E));
}

TEST_F(BridgeFixture, CapturedMouseLooksFreeMousePoints) {
  window.SetCursorCaptured(true);
  bridge.Handle(Motion(0, 0, 30, 10));
  bridge.Handle(Motion(0, 0, 20, -4));
  input.ProcessFrame(0);
  // Per frame, not per second: the sum of this frame's motion, y up.
  EXPECT_NEAR(input.GetAxis("Mouse X"), 50 * bridge.PixelsToUnits, 1e-5f);
  EXPECT_NEAR(input.GetAxis("Mouse Y"), -6 * bridge.PixelsToUnits, 1e-5f);
  input.ProcessFrame(0.016);
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);

  window.SetCursorCaptured(false);
  input.SetWindowSize({1920, 1080});
  bridge.Handle(Motion(960, 540, 5, 5));
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 960;
  down.button.y = 540;
  bridge.Handle(down);
  input.ProcessFrame(0.032);
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);  // a free cursor does not turn the view
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), (Vec2{960, 540}));
}
