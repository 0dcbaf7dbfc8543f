// The on-screen joystick and look area, fed fingers in window pixels of a 1280x720 window.
#include <gtest/gtest.h>

#include "render/TouchControls.h"

using namespace tw;
using namespace tw::render;

namespace {
struct TouchFixture : ::testing::Test {
  TouchControls touch;
  Vec2 move{9, 9};
  Vec2 look{0, 0};
  int taps = 0;
  bool uiAtTop = true;
  void SetUp() override {
    touch.SetWindowSize({1280, 720});
    touch.OnMove = [this](float x, float y) { move = {x, y}; };
    touch.OnLook = [this](float dx, float dy) { look += Vec2{dx, dy}; };
    touch.OnTap = [this] { ++taps; };
    touch.IsOverUi = [this](Vec2 p) { return uiAtTop && p.y < 100; };
  }
};
}  // namespace

TEST_F(TouchFixture, LeftHalfWalksRightHalfLooks) {
  touch.FingerDown(1, {200, 500}, 0);
  EXPECT_EQ(move, (Vec2{0, 0}));
  touch.FingerMove(1, {250, 450});  // half a deflection right and forward (screen up)
  EXPECT_NEAR(move.x, 0.5f, 1e-4f);
  EXPECT_NEAR(move.y, 0.5f, 1e-4f);
  touch.FingerMove(1, {200 + 700, 500});  // far past the rim: clamped to full
  EXPECT_NEAR(move.x, 1.0f, 1e-4f);

  touch.FingerDown(2, {900, 400}, 0);
  touch.FingerMove(2, {940, 380});
  EXPECT_NEAR(look.x, 40 * touch.LookScale, 1e-4f);
  EXPECT_NEAR(look.y, 20 * touch.LookScale, 1e-4f);  // up on the screen looks up

  touch.FingerUp(1, {900, 500}, 1);
  EXPECT_EQ(move, (Vec2{0, 0}));  // letting go stops walking
  touch.FingerUp(2, {940, 380}, 1);
  EXPECT_EQ(taps, 0);  // a drag is not a tap
}

TEST_F(TouchFixture, TapsPressAndUiTouchesStayWithTheUi) {
  touch.FingerDown(3, {1000, 400}, 0);
  touch.FingerUp(3, {1003, 401}, 0.1);
  EXPECT_EQ(taps, 1);
  touch.FingerDown(4, {1000, 400}, 0);
  touch.FingerUp(4, {1000, 400}, 0.9);  // held too long
  EXPECT_EQ(taps, 1);

  look = {0, 0};
  touch.FingerDown(5, {200, 50}, 0);  // on the UI, left half
  touch.FingerMove(5, {300, 60});
  touch.FingerUp(5, {300, 60}, 0.05);
  EXPECT_EQ(move, (Vec2{9, 9}));
  EXPECT_EQ(look, (Vec2{0, 0}));
  EXPECT_EQ(taps, 1);

  // A second finger on the left while the joystick is held looks; lifting everything stops.
  touch.FingerDown(6, {200, 500}, 0);
  touch.FingerDown(7, {300, 500}, 0);
  touch.FingerMove(7, {310, 500});
  EXPECT_GT(look.x, 0);
  touch.FingerMove(6, {260, 500});
  touch.ReleaseAll();
  EXPECT_EQ(move, (Vec2{0, 0}));
  Vec2 base, knob;
  EXPECT_FALSE(touch.JoystickHeld(base, knob));
}
