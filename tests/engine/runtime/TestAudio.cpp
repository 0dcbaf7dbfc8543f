// The audio front: the master switch, clamping, and swapping backends.
#include <gtest/gtest.h>

#include "engine/runtime/Audio.h"

using namespace tw;

namespace {

// Drives the audio front through its static entry points and checks what reaches the backend
// behind it. The silent backend keeps a record that tests can query, and a recording one logs the
// order of the hooks called on it. The backend and the switch are shared by the whole process, so
// both ends of a test reset them to keep one test's music or mute out of the next.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { Audio::Reset(); }
  void TearDown() override { Audio::Reset(); }
};

TEST_F(AudioTest, SilentBackendRecordsEffectsAndTheSwitchDropsThem) {
  SilentAudio* silent = Audio::Silent();
  ASSERT_NE(silent, nullptr);
  Audio::Get().PlayEffect("Scan", 1.1f);
  Audio::Get().PlayEffect("Coin", 40, 7);  // clamped
  ASSERT_EQ(silent->Effects().size(), 2u);
  EXPECT_EQ(silent->Effects()[0].Name, "Scan");
  EXPECT_FLOAT_EQ(silent->Effects()[0].Pitch, 1.1f);
  // Pitch 40 is cut to 3 and volume 7 to 1, and the effect is still recorded.
  EXPECT_FLOAT_EQ(silent->LastEffect()->Pitch, 3);
  EXPECT_FLOAT_EQ(silent->LastEffect()->Volume, 1);

  Audio::Get().SetMasterEnabled(false);
  Audio::Get().PlayEffect("Scan");
  // The one entry is the first Scan, since the call made with the switch off left no record.
  EXPECT_EQ(silent->CountEffect("Scan"), 1);
}

TEST_F(AudioTest, MusicIsSilencedByPauseOrSwitchAndComesBack) {
  AudioSystem& a = Audio::Get();
  a.PlayMusic("Store", true);
  EXPECT_TRUE(Audio::Silent()->MusicAudible());
  a.SetMasterEnabled(false);
  EXPECT_FALSE(Audio::Silent()->MusicAudible());
  // Pause and switch are kept apart: a pause set while the switch is off still holds the music
  // once the switch is back on.
  a.PauseMusic(true);
  a.SetMasterEnabled(true);
  EXPECT_FALSE(Audio::Silent()->MusicAudible());  // still paused by the game
  a.PauseMusic(false);
  EXPECT_TRUE(Audio::Silent()->MusicAudible());
  EXPECT_EQ(a.CurrentMusic(), "Store");
}

// Calls is borrowed, so the vector must outlive the backend that writes to it.
struct Recording : AudioSystem {
  std::vector<std::string>* Calls;
  explicit Recording(std::vector<std::string>* calls) : Calls(calls) {}
  void DoPlayEffect(const std::string& n, float, float) override { Calls->push_back("effect " + n); }
  void DoPlayMusic(const std::string& n, bool) override { Calls->push_back("music " + n); }
  void DoStopMusic() override { Calls->push_back("stop"); }
  void DoSetMusicAudible(bool on) override { Calls->push_back(on ? "audible" : "muted"); }
};

TEST_F(AudioTest, NewBackendTakesOverTheSwitchAndTheMusic) {
  Audio::Get().SetMasterEnabled(false);
  Audio::Get().PlayMusic("Menu");
  std::vector<std::string> calls;
  Audio::SetBackend(std::make_unique<Recording>(&calls));
  EXPECT_EQ(Audio::Silent(), nullptr);
  EXPECT_FALSE(Audio::Get().IsMasterEnabled());
  // The music comes before the mute, so the new backend has the track and can resume it when the
  // switch goes on.
  EXPECT_EQ(calls, (std::vector<std::string>{"music Menu", "muted"}));
  Audio::Get().PlayEffect("Door");
  Audio::Get().SetMasterEnabled(true);
  Audio::Get().PlayEffect("Door");
  EXPECT_EQ(calls.back(), "effect Door");
  // The Door played with the switch off was dropped, not queued for later.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "effect Door"), 1);
  // Null brings the silent backend back, and replaces the recorder while the vector it writes to
  // still exists.
  Audio::SetBackend(nullptr);
  ASSERT_NE(Audio::Silent(), nullptr);
  EXPECT_TRUE(Audio::Get().IsMasterEnabled());
}

}  // namespace
