// The command line: what it reads, and every value that used to hang the game, ask for billions
// of frames, wrap around or run an empty script, refused with one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"

namespace tillwick {
namespace {

// Puts a program name in front of the arguments, so that the parser gets an argv laid out as main
// would. The pointers borrow from args, this function's own copy, which lives until the parser has
// returned.
bool Parse(std::vector<std::string> args, CommandLine& out, std::string& error) {
  std::vector<const char*> argv{"tillwick"};
  for (auto& a : args) argv.push_back(a.c_str());
  return CommandLine::Parse(int(argv.size()), argv.data(), out, error);
}

TEST(CommandLine, ReadsEveryFlag) {
  // The process id in the name keeps test runs going on side by side out of each other's files.
  // Script and content folder are really made, because a path that does not exist is refused.
  auto dir = std::filesystem::temp_directory_path() / ("tw_cli_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "content");
  std::ofstream(dir / "script.txt") << "0 key E tap\n";
  CommandLine cl;
  std::string error;
  // An assertion that ends the test, since the optionals below may only be dereferenced after a
  // successful parse.
  ASSERT_TRUE(Parse({"--headless", "--scene", "Main Scene", "--seconds", "2.5", "--frames", "30", "--fixed-dt", "0.02",
                     "--seed", "7", "--input", (dir / "script.txt").string(), "--content", (dir / "content").string(),
                     "--size", "800x600", "--fps", "30", "--touch", "--data-dir", "d", "--state-out", "s.json"},
                    cl, error))
      << error;
  EXPECT_TRUE(cl.Headless && cl.Touch);
  EXPECT_EQ(cl.Scene, "Main Scene");
  // 2.5 has an exact binary form, so plain equality holds; 0.02 has none and is compared as a
  // float with a small tolerance.
  EXPECT_EQ(*cl.Seconds, 2.5);
  EXPECT_EQ(*cl.Frames, 30);
  EXPECT_FLOAT_EQ(*cl.FixedDt, 0.02f);
  EXPECT_EQ(*cl.Seed, 7u);
  EXPECT_EQ(cl.Width, 800);
  EXPECT_EQ(cl.Height, 600);
  EXPECT_EQ(cl.FrameRateLimit, 30);
  EXPECT_EQ(cl.DataDir, "d");
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, RefusesValuesThatWouldHangWrapOrMislead) {
  auto dir = std::filesystem::temp_directory_path() / ("tw_cli_bad_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Message is a part the error must contain, so rows repeating a flag may give just the tail that
  // quotes the bad value.
  struct Case {
    std::vector<std::string> Args;
    std::string Message;
  };
  // Some rows fail only by arithmetic: 100000 seconds at 0.0001 each are both in range but make
  // 1000000000 frames, ten times the limit. 4294967936 is 2^32 + 640, which cut to 32 bits would
  // pass as a width of 640.
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds needs a number of seconds from 0 to 1000000, not \"nan\""},
      {{"--seconds", "inf"}, "not \"inf\""},
      {{"--seconds", "-1"}, "not \"-1\""},
      {{"--seconds", "2s"}, "not \"2s\""},
      {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds from 0.0001 to 1, not \"nan\""},
      {{"--fixed-dt", "1e-50"}, "not \"1e-50\""},
      {{"--fixed-dt", "1e-9"}, "not \"1e-9\""},
      {{"--fixed-dt", "0"}, "not \"0\""},
      {{"--seconds", "100000", "--fixed-dt", "0.0001"}, "is more than 100000000 frames"},
      {{"--frames", "99999999999"}, "--frames needs a whole number from 0 to 100000000"},
      {{"--size", "4294967936x720"}, "--size needs WIDTHxHEIGHT, each from 64 to 16384 pixels, not \"4294967936x720\""},
      {{"--size", "640"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "32x32"}, "--size needs WIDTHxHEIGHT"},
      {{"--input", dir.string()}, "--input: \"" + dir.string() + "\" is a folder, not an input script"},
      {{"--input", (dir / "none.txt").string()}, "--input: there is no file"},
      {{"--content", (dir / "missing").string()}, "--content: there is no folder \"" + (dir / "missing").string() + "\""},
      {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--headless"}, "--headless needs --seconds or --frames"},
      {{"--headless", "--frames", "1", "--screenshot", "x.png"}, "--screenshot needs a window"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--what"}, "unknown flag \"--what\""},
  };
  for (const Case& c : cases) {
    // Fresh for each row, so no flag or message carries over from the one before.
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(Parse(c.Args, cl, error)) << c.Args[0];
    EXPECT_NE(error.find(c.Message), std::string::npos) << c.Args[0] << " gave: " << error;
    // The refusal must stay a single line, without even a newline at its end.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tillwick
