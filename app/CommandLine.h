#pragma once
// The command line of the game. Parsing never exits; a bad flag gives an error text.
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
  std::string LogFile;
  std::string StateOut;
  std::string Screenshot;
  int Width = 1280;
  int Height = 720;
  bool Touch = false;  // start with the touch layout
  std::vector<std::string> Commands;  // console command lines to run before the first frame
  bool StrictCommands = false;        // a failing command stops the run with status 1
  bool Help = false;

  // False with a one-line message for a bad flag or value.
  static bool Parse(int argc, char** argv, CommandLine& out, std::string& error);
  static const char* Usage();
};

// $XDG_DATA_HOME/tillwick, falling back to ~/.local/share/tillwick.
std::string DefaultDataDir();

}  // namespace tillwick
