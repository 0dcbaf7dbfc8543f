// F12's recording: it starts a dated file in the save folder and says so on screen, and the
// second press closes it with every frame in it and says where it went.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/SessionRecording.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ui/UITestFixture.h"

namespace tillwick {
namespace {

namespace fs = std::filesystem;

TEST(SessionRecording, F12StartsADatedFileAndStopsItWithANotice) {
  tw::UIWorld world;
  fs::path folder = fs::temp_directory_path() / ("tw_recording_" + std::to_string(::getpid())) / "saves";
  fs::remove_all(folder.parent_path());
  SessionRecording recording;
  auto notice = [] {
    auto* t = tw::UICanvas::Current()->Find<tw::UIText>("RecordingNotice/Card/Text");
    return t && t->ActiveInHierarchy() ? t->Text : std::string();
  };

  recording.Toggle(folder.string());  // the folder is made when missing
  ASSERT_TRUE(recording.Active());
  std::string name = fs::path(recording.Path()).filename().string();
  EXPECT_EQ(fs::path(recording.Path()).parent_path(), folder);
  EXPECT_EQ(name.rfind("input-", 0), 0u);
  EXPECT_EQ(name.size(), std::string("input-24-12-2026-14-20-00.txt").size()) << name;
  EXPECT_EQ(notice(), "Recording input (F12 stops)");
  world.In->QueueKey(tw::KeyCode::E, true);
  world.Frames(3);
  world.In->QueueKey(tw::KeyCode::E, false);
  world.Frames(2);

  recording.Toggle(folder.string());
  EXPECT_FALSE(recording.Active());
  EXPECT_EQ(notice(), "Recording saved: " + name);
  std::ifstream file(folder / name);
  std::stringstream text;
  text << file.rdbuf();
  tw::InputScriptResult script = tw::InputScript::Parse(text.str());
  ASSERT_TRUE(script.Ok()) << script.Error;
  EXPECT_TRUE(script.Seed.has_value());
  long frames = 0, keys = 0;
  for (const auto& e : script.Events) {
    frames += e.Action == tw::InputScriptAction::FRAME;
    keys += e.Action == tw::InputScriptAction::KEY_DOWN || e.Action == tw::InputScriptAction::KEY_UP;
  }
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(keys, 2);

  // The notice goes after a few seconds.
  world.Frames(4 * 60);
  recording.Update();
  EXPECT_EQ(notice(), "");
  fs::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace tillwick
