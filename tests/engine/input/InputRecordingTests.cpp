// Recording what came in and playing it back frame by frame gives the input model the same
// frames; the lines recordings add are checked like every other line; presses a screen took
// stay hidden from the game.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/runtime/Time.h"

namespace tw {
namespace {

// What a frame of the input model shows the game.
struct Seen {
  bool E, EDown, EUp;
  float PadX, Horizontal, MouseX, MouseY, Scroll;
  Vec2 Pointer, Window;
  bool PointerDown, Touch, TouchDevice;
  std::string Text;
  bool operator==(const Seen&) const = default;
};
// The values are matched to the members of Seen by position, so both lists must be changed
// together; two neighbours of the same type could be swapped without a compile error.
Seen Look(const Input& in) {
  return {in.GetKey(KeyCode::E), in.GetKeyDown(KeyCode::E), in.GetKeyUp(KeyCode::E), in.GetAxis("Pad Left X"),
          in.GetAxis("Horizontal"), in.GetAxis("Mouse X"), in.GetAxis("Mouse Y"), in.ScrollDelta(),
          in.PointerPosition(), in.WindowSize(), in.GetPointerDown(), in.TouchMode(), in.TouchDevice(),
          in.TextThisFrame()};
}

// Five frames are recorded as text, parsed as a script and fed to a second Input. Seen is compared
// exactly, floats included, so the text form must lose no digits of the values used here.
TEST(InputRecording, EveryKindOfInputPlaysBackAsTheSameFrames) {
  std::ostringstream out;
  std::vector<Seen> played;
  {
    // The scope ends the first Input and its recorder before playback, so only the text and the
    // noted frames carry over.
    Input in;
    InputRecorder rec(out, 0);
    rec.Seed(77);
    in.AddRecorder(&rec);
    // One frame in the order the comparison relies on: queue the input, let the model take it in,
    // then look. Playback below keeps the same order.
    auto frame = [&](auto feed) {
      feed(in);
      in.OnInput();
      played.push_back(Look(in));
    };
    frame([](Input& i) {
      i.QueueKey(KeyCode::E, true);
      // Two values for one axis leave the last, 0.75, while the two mouse motions add up to 3 + 1
      // = 4 across and 4 - 1 = 3 down.
      i.QueueAxis("Pad Left X", 0.25f);
      i.QueueAxis("Pad Left X", 0.75f);  // only the last counts
      i.QueueMouseDelta(3, 4);
      i.QueueMouseDelta(1, -1);
      i.SetWindowSize({800, 600});
    });
    frame([](Input& i) {
      i.QueuePointer(PointerEventKind::DOWN, 100.5f, 200.25f);
      i.QueueScroll(-1);
      // Quotes, a tab and a # all mean something in a script line, so this text survives only if
      // the recorder escapes it and the parser undoes that.
      i.QueueText("say \"hi\"\t# not a comment");
      i.SetTouchDevice(true);
      i.SetTouchMode(true);
    });
    frame([](Input& i) { i.QueueKey(KeyCode::E, false); });
    frame([](Input& i) { i.ResetAll(); });
    // A frame without input must be recorded too, or playback would come out one frame short.
    frame([](Input&) {});
    // The Input holds a plain pointer to the recorder, and the recorder is destroyed first because
    // it was declared later, so it is taken off here.
    in.RemoveRecorder(&rec);
  }
  InputScriptResult script = InputScript::Parse(out.str());
  ASSERT_TRUE(script.Ok()) << script.Error << "\n" << out.str();
  EXPECT_TRUE(script.HasFrames);
  EXPECT_EQ(script.Seed, 77u);

  Input in;
  InputScriptPlayer player(script.Events);
  std::vector<Seen> replayed;
  // Yields a value while recorded frames remain and nothing after the last, which ends the loop.
  while (player.NextFrameDt()) {
    player.FeedFrame(in);
    in.OnInput();
    replayed.push_back(Look(in));
  }
  // Must hold before the loop below, which uses one index for both lists.
  ASSERT_EQ(replayed.size(), played.size()) << out.str();
  for (size_t i = 0; i < played.size(); ++i) EXPECT_TRUE(replayed[i] == played[i]) << "frame " << i << "\n" << out.str();
  // Two runs that both lost their input would also be equal, so a few values are checked against
  // what was fed in.
  EXPECT_EQ(played[0].PadX, 0.75f);
  EXPECT_EQ(played[0].MouseX, 4.0f);
  EXPECT_FALSE(player.Playing());
}

TEST(InputRecording, BadRecordingLinesNameTheirLine) {
  struct Case {
    const char* Text;
    const char* Error;
  } cases[] = {
      {"0 seed x", "line 1: seed 'x' is not a whole number"},
      {"0 seed 1\n0 seed 2", "line 2: a second seed line"},
      {"0 frame -0.01", "line 1: frame step '-0.01' is not from 0 to 1 second"},
      {"0 frame 1.5", "line 1: frame step '1.5' is not from 0 to 1 second"},
      {"0 window 0 600", "line 1: window size '0 600' is not two sides of 1 to 16384 pixels"},
      {"0 touch maybe", "line 1: touch wants on or off"},
      {"0 reset now", "line 1: reset takes nothing"},
      {"0 mouse 1", "line 1: mouse wants the motion dx dy"},
  };
  for (const Case& c : cases) {
    InputScriptResult r = InputScript::Parse(c.Text);
    EXPECT_EQ(r.Error, c.Error) << c.Text;
    EXPECT_FALSE(r.Seed) << c.Text;
    EXPECT_TRUE(r.Events.empty()) << c.Text;
  }
}

TEST(InputConsume, AConsumedPressIsHiddenUntilItsReleaseHasPassed) {
  Input in;
  in.QueueKey(KeyCode::PAD_A, true);
  in.ProcessFrame(0);
  // Called after the frame took the press in, as a screen would do. From here the ordinary queries
  // hide the key, the Raw ones still show it, and the press still counts for LastDevice.
  in.Consume(KeyCode::PAD_A);
  EXPECT_FALSE(in.GetKeyDown(KeyCode::PAD_A));
  EXPECT_TRUE(in.GetKeyDownRaw(KeyCode::PAD_A));
  EXPECT_EQ(in.LastDevice(), InputDevice::PAD);
  in.ProcessFrame(0.1);
  // The key is still down here; consuming hides the whole hold and its release, not just the first
  // frame.
  EXPECT_FALSE(in.GetKey(KeyCode::PAD_A));
  in.QueueKey(KeyCode::PAD_A, false);
  in.ProcessFrame(0.2);
  EXPECT_FALSE(in.GetKeyUp(KeyCode::PAD_A));
  EXPECT_TRUE(in.GetKeyUpRaw(KeyCode::PAD_A));
  in.QueueKey(KeyCode::PAD_A, true);
  in.ProcessFrame(0.3);
  EXPECT_TRUE(in.GetKeyDown(KeyCode::PAD_A)) << "the next press is the game's again";
}

TEST(InputConsume, ACaptureTakesTheFirstPressOnly) {
  Input in;
  std::vector<KeyCode> taken;
  in.CaptureNextKey([&](KeyCode k) { taken.push_back(k); });
  // A frame without a press leaves the capture waiting.
  in.ProcessFrame(0);
  EXPECT_TRUE(in.Capturing());
  in.QueueKey(KeyCode::F, true);
  in.ProcessFrame(0.1);
  EXPECT_EQ(taken, std::vector<KeyCode>{KeyCode::F});
  EXPECT_FALSE(in.GetKeyDown(KeyCode::F));
  EXPECT_TRUE(in.CapturedThisFrame());
  EXPECT_FALSE(in.Capturing());
  // F's release and G's press arrive together. G reaches the game and the callback is not called
  // again, so the capture ended with the first key.
  in.QueueKey(KeyCode::F, false);
  in.QueueKey(KeyCode::G, true);
  in.ProcessFrame(0.2);
  EXPECT_TRUE(in.GetKeyDown(KeyCode::G));
  EXPECT_FALSE(in.CapturedThisFrame());
  EXPECT_EQ(taken.size(), 1u);
}

}  // namespace
}  // namespace tw
