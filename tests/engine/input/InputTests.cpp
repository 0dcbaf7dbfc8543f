/*
 * Checks the input model frame by frame: events are queued, ProcessFrame takes them in at a given
 * time, and the queries then describe that one frame. Key and pointer edges last a single frame,
 * mouse motion, scroll and text are gathered for one frame, while held keys and injected axis
 * values last. A press and its release queued together are spread over frames so that neither is
 * missed. The last tests cover key names and the UTF-8 helpers, which need no Input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Utf8.h"

namespace tw {
namespace {

// Steps frames of a fixed real-time delta, as the engine would.
struct InputFixture : ::testing::Test {
  Input In;
  double Now = 0;
  // Advances the clock before processing, so the first frame is already at dt and not at 0. Tests
  // that depend on time pass their own step.
  void Frame(double dt = 1.0 / 60.0) {
    Now += dt;
    In.ProcessFrame(Now);
  }
};

TEST_F(InputFixture, KeyDownHeldUpAcrossFrames) {
  In.QueueKey(KeyCode::E, true);
  Frame();
  EXPECT_TRUE(In.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(In.GetKey(KeyCode::E));
  Frame();
  EXPECT_FALSE(In.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(In.GetKey(KeyCode::E));
  In.QueueKey(KeyCode::E, true);  // a key repeat is no new press
  Frame();
  EXPECT_FALSE(In.GetKeyDown(KeyCode::E));
  In.QueueKey(KeyCode::E, false);
  Frame();
  EXPECT_TRUE(In.GetKeyUp(KeyCode::E));
  EXPECT_FALSE(In.GetKey(KeyCode::E));
  Frame();
  EXPECT_FALSE(In.GetKeyUp(KeyCode::E));
}

// A release waits for the frame after its press, but a new press may share the frame of the
// previous release. Down, up, down, up therefore becomes "D", then "DU", then "U", with nothing
// lost.
TEST_F(InputFixture, TapWithinOneFrameIsDownThenUpNextFrame) {
  In.QueueKey(KeyCode::SPACE, true);
  In.QueueKey(KeyCode::SPACE, false);
  In.QueueKey(KeyCode::SPACE, true);  // a second tap in the same frame waits its turn
  In.QueueKey(KeyCode::SPACE, false);
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    Frame();
    std::string s = In.GetKeyDown(KeyCode::SPACE) ? "D" : "";
    if (In.GetKeyUp(KeyCode::SPACE)) s += "U";
    seen.push_back(s);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"D", "DU", "U", "", ""}));
}

// Keys add -1 or 1 to the injected value, and the sum is held to the range -1 to 1. Horizontal is
// -1 + 0.5 = -0.5, and Vertical would be 1.5 and gives 1.
TEST_F(InputFixture, KeyboardAxesCombineWithInjectedValuesAndClamp) {
  In.QueueKey(KeyCode::W, true);
  In.QueueKey(KeyCode::A, true);
  Frame();
  EXPECT_FLOAT_EQ(In.GetAxis("Vertical"), 1);
  EXPECT_FLOAT_EQ(In.GetAxis("Horizontal"), -1);
  In.QueueAxis("Horizontal", 0.5f);
  In.QueueAxis("Vertical", 0.5f);
  Frame();
  EXPECT_FLOAT_EQ(In.GetAxis("Horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(In.GetAxis("Vertical"), 1);  // clamped
  In.QueueKey(KeyCode::RIGHT_ARROW, true);  // both directions cancel
  Frame();
  // A and the right arrow cancel to 0, which leaves the 0.5 injected a frame earlier.
  EXPECT_FLOAT_EQ(In.GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(In.GetAxis("Unknown Axis"), 0);
}

// The sums are 3 + 2 = 5, 1 - 4 = -3 and 1 + 0.5 = 1.5, and the next frame starts again from 0,
// unlike an injected axis.
TEST_F(InputFixture, MouseAndScrollAreSumsOfThisFrameOnly) {
  In.QueueMouseDelta(3, 1);
  In.QueueMouseDelta(2, -4);
  In.QueueScroll(1);
  In.QueueScroll(0.5f);
  Frame();
  EXPECT_FLOAT_EQ(In.GetAxis("Mouse X"), 5);
  EXPECT_FLOAT_EQ(In.GetAxis("Mouse Y"), -3);
  EXPECT_FLOAT_EQ(In.GetAxis("Mouse ScrollWheel"), 1.5f);
  Frame();
  EXPECT_FLOAT_EQ(In.GetAxis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(In.GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputFixture, PointerTapAndDelta) {
  In.QueuePointer(PointerEventKind::MOVE, 100, 100);
  Frame();
  In.QueuePointer(PointerEventKind::DOWN, 110, 120);
  // Waits a frame like a key's release and keeps its own position with it, so the jump to 500, 500
  // does not disturb where the press is reported.
  In.QueuePointer(PointerEventKind::UP, 500, 500);
  Frame();
  EXPECT_TRUE(In.GetPointerDown());
  EXPECT_TRUE(In.GetPointer());
  EXPECT_EQ(In.PointerPosition(), Vec2(110, 120));  // where it went down
  EXPECT_EQ(In.PointerDelta(), Vec2(10, 20));
  Frame();
  EXPECT_TRUE(In.GetPointerUp());
  EXPECT_FALSE(In.GetPointer());
  EXPECT_EQ(In.PointerPosition(), Vec2(500, 500));
}

// Each press takes a frame of 0.05 and then the gap, so a gap of 0.05 puts the next press 0.1 s
// later and a gap of 0.4 puts it 0.45 s later. The last press comes soon enough but lies 25 px
// away, so the count starts again at 1.
TEST_F(InputFixture, ClickCountNeedsShortTimeAndDistance) {
  auto press = [&](float x, double gapAfter) {
    In.QueuePointer(PointerEventKind::DOWN, x, 0);
    In.QueuePointer(PointerEventKind::UP, x, 0);
    Frame(0.05);
    // Read before the next Frame, while the press is still the current one.
    int count = In.ClickCount();
    Frame(gapAfter);
    return count;
  };
  EXPECT_EQ(press(0, 0.05), 1);
  EXPECT_EQ(press(5, 0.05), 2);    // 0.1 s later, 5 px away
  EXPECT_EQ(press(5, 0.4), 3);
  EXPECT_EQ(press(5, 0.05), 1);    // 0.45 s after the last press
  EXPECT_EQ(press(30, 0.05), 1);   // too far
}

// An event with one bad number is dropped whole: the pointer stays at 0, 0 although its y of 5 was
// finite. Good events around it still count, as the motion of 2 shows.
TEST_F(InputFixture, NonFiniteValuesAreDropped) {
  In.QueueMouseDelta(2, 0);
  In.QueueMouseDelta(NAN, 1);
  In.QueueAxis("Horizontal", INFINITY);
  In.QueuePointer(PointerEventKind::MOVE, NAN, 5);
  In.QueueScroll(NAN);
  Frame();
  EXPECT_FLOAT_EQ(In.GetAxis("Mouse X"), 2);
  EXPECT_FLOAT_EQ(In.GetAxis("Horizontal"), 0);
  EXPECT_EQ(In.PointerPosition(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(In.ScrollDelta(), 0);
}

TEST_F(InputFixture, TextAndWindowPointerScale) {
  In.QueueText("4");
  In.QueueText("\xC3\xA9");
  In.SetWindowSize({960, 540});  // half size: a window pixel is two reference pixels
  In.QueuePointerWindow(PointerEventKind::MOVE, 100, 50);
  Frame();
  EXPECT_EQ(In.TextThisFrame(), "4\xC3\xA9");
  EXPECT_EQ(In.PointerPosition(), Vec2(200, 100));
  Frame();
  EXPECT_EQ(In.TextThisFrame(), "");
}

TEST(KeyCodeNames, RoundTripAndAliases) {
  // Starts at 1, so value 0 is left out, and "None" is refused further down. A key added without a
  // name, or with a name another key already has, fails here with its number.
  for (int i = 1; i < kKeyCodeCount; ++i) {
    KeyCode k;
    ASSERT_TRUE(KeyCodeFromName(KeyCodeName(static_cast<KeyCode>(i)), k)) << i;
    EXPECT_EQ(static_cast<int>(k), i);
  }
  // Case does not matter, and some keys answer to more than one name, such as "1" and "Alpha1" or
  // "Enter" and "Return".
  struct Case { const char* Name; KeyCode Key; } cases[] = {
      {"E", KeyCode::E}, {"e", KeyCode::E}, {"Space", KeyCode::SPACE},
      {"LeftShift", KeyCode::LEFT_SHIFT}, {"Escape", KeyCode::ESCAPE},
      {"KeypadEnter", KeyCode::KEYPAD_ENTER}, {"Return", KeyCode::RETURN},
      {"Backspace", KeyCode::BACKSPACE}, {"Alpha1", KeyCode::ALPHA1}, {"1", KeyCode::ALPHA1},
      {"F12", KeyCode::F12}, {"Enter", KeyCode::RETURN}};
  for (auto& c : cases) {
    KeyCode k;
    EXPECT_TRUE(KeyCodeFromName(c.Name, k)) << c.Name;
    EXPECT_EQ(k, c.Key) << c.Name;
  }
  KeyCode k;
  EXPECT_FALSE(KeyCodeFromName("None", k));
  EXPECT_FALSE(KeyCodeFromName("Hyper", k));
  EXPECT_FALSE(KeyCodeFromName("", k));
}

TEST(Utf8, DecodeEncodeAndBoundaries) {
  std::string s = "a\xC3\xA9\xE2\x82\xAC";  // a é €
  EXPECT_EQ(Utf8Decode(s), (std::vector<char32_t>{U'a', 0xE9, 0x20AC}));
  EXPECT_EQ(Utf8Encode(0x20AC) + Utf8Encode(0xE9), "\xE2\x82\xAC\xC3\xA9");
  EXPECT_EQ(Utf8Length(s), 3u);
  // Positions are byte offsets, not characters. The three characters start at 0, 1 and 3 and the
  // text ends at 6, so the one after 1 is at 3 and the one before 6 is at 3. Going back from 0
  // stays at 0.
  EXPECT_EQ(Utf8Next(s, 1), 3u);
  EXPECT_EQ(Utf8Prev(s, 6), 3u);
  EXPECT_EQ(Utf8Prev(s, 0), 0u);
  // Truncated and stray bytes become replacement characters, one each.
  EXPECT_EQ(Utf8Decode("\xE2\x82"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
  // A continuation byte with no lead is replaced alone; the x behind it is still read.
  EXPECT_EQ(Utf8Decode("\x80x"), (std::vector<char32_t>{0xFFFD, U'x'}));
}

}  // namespace
}  // namespace tw
