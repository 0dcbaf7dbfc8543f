#pragma once
// The command line of the game (and of the render demo, which shares it). Parsing never exits;
// a bad flag gives a one-line error text. Values are checked against sensible limits here, so a
// run can neither hang (a time step of 0 or NaN) nor ask for billions of frames, and flags that
// name files or folders are checked to name what they should.
#include <optional>
#include <string>
#include <vector>

namespace tillwick {

struct CommandLine {
  bool Headless = false;
  std::string DataDir;  // empty: the platform's per-user data folder
  std::string ContentDir;
  std::string Scene = "Splash";
  std::optional<double> Seconds;
  std::optional<long> Frames;
  std::optional<float> FixedDt;
  std::optional<unsigned long long> Seed;
  std::string InputScript;
  std::string Record;  // --record: what is played, written as an input script
  std::string LogFile;
  std::string StateOut;
  std::string Screenshot;
  int Width = 1280;
  int Height = 720;
  bool Fullscreen = false;
  bool SizeGiven = false;  // --size or --fullscreen: the window's mode is the command line's
  int FrameRateLimit = 0;  // --fps; 0 leaves it to vsync
  bool Touch = false;      // start with the touch layout
  std::vector<std::string> Commands;  // console command lines to run before the first frame
  bool StrictCommands = false;        // a failing command stops the run with status 1
  bool Help = false;

  // The limits: a time step of 0.1 ms to 1 s, at most 100 million frames (by count or by
  // seconds over the fixed step), window sides of 64 to 16384 pixels.
  static constexpr double kMinFixedDt = 1e-4;
  static constexpr double kMaxFixedDt = 1;
  static constexpr long kMaxFrames = 100'000'000;
  static constexpr double kMaxSeconds = 1e6;
  static constexpr int kMinSide = 64;
  static constexpr int kMaxSide = 16384;

  // False with a one-line message for a bad flag or value.
  static bool Parse(int argc, const char* const* argv, CommandLine& out, std::string& error);
  static const char* Usage();
};

// $XDG_DATA_HOME/tillwick, falling back to ~/.local/share/tillwick.
std::string DefaultDataDir();

}  // namespace tillwick
