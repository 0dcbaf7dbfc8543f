// The fuzz target's files, in the normal suite: every seed save (files the game wrote) loads and
// writes back the very same text, and every kept regression case (the probe's findings and any
// input the fuzzer once crashed on) is read as its name says, damaged-* or loaded-*.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/Log.h"
#include "game/core/SaveText.h"

using namespace tillwick;
namespace fs = std::filesystem;

namespace {

fs::path CoreTests() { return fs::path(TW_CONTENT_DIR).parent_path() / "tests" / "game" / "core"; }

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace

TEST(SaveCorpus, SeedSavesLoadAndWriteBackTheSameText) {
  int seeds = 0;
  for (auto& entry : fs::directory_iterator(CoreTests() / "saves")) {
    std::string text = ReadText(entry.path());
    SaveState state;
    SaveReadResult r = ReadSaveText(text, state);
    ASSERT_TRUE(r.Loaded()) << entry.path().filename() << ": " << r.Message;
    EXPECT_EQ(WriteSaveText(state), text) << entry.path().filename();
    ++seeds;
  }
  EXPECT_GE(seeds, 3);
}

TEST(SaveCorpus, RegressionCasesReadAsTheirNamesSay) {
  tw::LogCapture quiet;  // null entries are logged
  int cases = 0;
  for (auto& entry : fs::directory_iterator(CoreTests() / "save-regressions")) {
    const std::string name = entry.path().filename().string();
    SaveState state;
    SaveReadResult r = ReadSaveText(ReadText(entry.path()), state);
    if (name.starts_with("damaged-"))
      EXPECT_EQ(r.Status, SaveReadStatus::DAMAGED) << name;
    else if (name.starts_with("loaded-"))
      EXPECT_TRUE(r.Loaded()) << name << ": " << r.Message;
    else
      ADD_FAILURE() << name << ": a regression case is named damaged-* or loaded-*";
    if (r.Loaded()) {
      SaveState again;
      EXPECT_TRUE(ReadSaveText(WriteSaveText(state), again).Loaded()) << name;
    }
    ++cases;
  }
  EXPECT_GE(cases, 6);
}
