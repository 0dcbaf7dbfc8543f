/*
 * Turns the argument list into a CommandLine in one left-to-right pass, then checks the flags that
 * depend on one another. Parse takes each flag's value from the argument after it, converts
 * numbers through strict helpers that must use up the whole text, and stops at the first problem
 * with a message in the caller's error string. RunGame then reads the filled fields, and asks
 * DefaultDataDir for a save folder when none was given.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace tillwick {

namespace fs = std::filesystem;

namespace {

// The whole text as a finite number ("nan", "inf", "1e999" and trailing junk are refused).
bool ToDouble(const std::string& s, double& v) {
  // from_chars accepts a leading minus but no plus, so a plus is stepped over here. A lone "+"
  // then leaves nothing to read and is refused by the b != e test.
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  return b != e && r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

bool ToLong(const std::string& s, long long& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

const char* CommandLine::Usage() {
  return "usage: tillwick [--headless] [--data-dir DIR] [--scene NAME] [--seconds S] [--frames N]\n"
         "                [--fixed-dt DT] [--seed N] [--input FILE] [--record FILE] [--log FILE]\n"
         "                [--state-out FILE] [--screenshot FILE] [--content DIR] [--size WxH] [--fullscreen]\n"
         "                [--fps N] [--touch] [--command \"LINE\"]... [--strict-commands]\n";
}

// Fields are written as their flags are read, so after a false return out may be partly filled. A
// repeated flag overwrites its earlier value, except --command, which adds to the list in the
// order given.
bool CommandLine::Parse(int argc, const char* const* argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moving i on makes the loop skip the value. The next argument is taken as it stands, even
    // when it begins with dashes.
    auto value = [&](std::string& v) -> bool {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    auto refuse = [&](const std::string& message) {
      error = message;
      return false;
    };
    std::string v;
    if (a == "--headless") {
      out.Headless = true;
    } else if (a == "--touch") {
      out.Touch = true;
    } else if (a == "--fullscreen") {
      out.Fullscreen = true;
      // RunGame applies the stored screen mode only when this is false, so full screen asked for
      // here is not replaced by the player's settings.
      out.SizeGiven = true;
    } else if (a == "--strict-commands") {
      out.StrictCommands = true;
    } else if (a == "--command") {
      if (!value(v)) return false;
      out.Commands.push_back(v);
    } else if (a == "--help" || a == "-h") {
      out.Help = true;
    } else if (a == "--data-dir") {
      if (!value(out.DataDir)) return false;
    } else if (a == "--content") {
      if (!value(out.ContentDir)) return false;
      if (!fs::is_directory(out.ContentDir))
        return refuse("--content: there is no folder " + Quoted(out.ContentDir));
    } else if (a == "--scene") {
      if (!value(out.Scene)) return false;
    } else if (a == "--seconds") {
      double d;
      if (!value(v)) return false;
      // The conversion has to come first: d is unset until it succeeds, and the range tests are
      // reached only then.
      if (!ToDouble(v, d) || d < 0 || d > kMaxSeconds)
        return refuse("--seconds needs a number of seconds from 0 to 1000000, not " + Quoted(v));
      out.Seconds = d;
    } else if (a == "--frames") {
      long long n;
      if (!value(v)) return false;
      if (!ToLong(v, n) || n < 0 || n > kMaxFrames)
        return refuse("--frames needs a whole number from 0 to 100000000, not " + Quoted(v));
      // The range was checked as long long, so the narrowing to long cannot lose digits.
      out.Frames = long(n);
    } else if (a == "--fixed-dt") {
      double d;
      if (!value(v)) return false;
      if (!ToDouble(v, d) || d < kMinFixedDt || d > kMaxFixedDt)
        return refuse("--fixed-dt needs seconds from 0.0001 to 1, not " + Quoted(v));
      out.FixedDt = float(d);
    } else if (a == "--fps") {
      long long n;
      if (!value(v)) return false;
      if (!ToLong(v, n) || n < 1 || n > 1000) return refuse("--fps needs a whole number from 1 to 1000, not " + Quoted(v));
      out.FrameRateLimit = int(n);
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return false;
      if (!ToLong(v, n) || n < 0) return refuse("--seed needs a whole number of at least 0, not " + Quoted(v));
      out.Seed = static_cast<unsigned long long>(n);
    } else if (a == "--input") {
      if (!value(out.InputScript)) return false;
      // A folder would also fail the regular-file test below; testing it first gives it a message
      // of its own.
      if (fs::is_directory(out.InputScript))
        return refuse("--input: " + Quoted(out.InputScript) + " is a folder, not an input script");
      if (!fs::is_regular_file(out.InputScript)) return refuse("--input: there is no file " + Quoted(out.InputScript));
    } else if (a == "--record") {
      if (!value(out.Record)) return false;
      if (fs::is_directory(out.Record)) return refuse("--record: " + Quoted(out.Record) + " is a folder, not a file to write");
      fs::path parent = fs::path(out.Record).parent_path();
      // The file itself need not exist yet. A bare name such as "run.txt" has an empty parent,
      // meaning the current folder, so there is nothing to check.
      if (!parent.empty() && !fs::is_directory(parent)) return refuse("--record: there is no folder " + Quoted(parent.string()));
    } else if (a == "--log") {
      if (!value(out.LogFile)) return false;
    } else if (a == "--state-out") {
      if (!value(out.StateOut)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.Screenshot)) return false;
    } else if (a == "--size") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      long long w = 0, h = 0;
      // "1920x1080" splits at index 4 into 1920 and 1080. "1920x" leaves an empty height and
      // "64x64x64" a height of "64x64", and both are refused. The npos test must stay first, as
      // the substr calls rely on a found x.
      if (x == std::string::npos || !ToLong(v.substr(0, x), w) || !ToLong(v.substr(x + 1), h) || w < kMinSide ||
          h < kMinSide || w > kMaxSide || h > kMaxSide)
        return refuse("--size needs WIDTHxHEIGHT, each from 64 to 16384 pixels, not " + Quoted(v));
      out.Width = int(w);
      out.Height = int(h);
      out.SizeGiven = true;
    } else {
      return refuse("unknown flag " + Quoted(a) + " (see --help)");
    }
  }
  // Checked after the loop so that the order of the flags does not matter. Each value can be
  // within its own limit and the pair still be too much: 1000000 seconds at 0.001 is about a
  // billion frames.
  if (out.Seconds && out.FixedDt && *out.Seconds / *out.FixedDt > double(kMaxFrames)) {
    error = "--seconds " + std::to_string(*out.Seconds) + " at --fixed-dt " + std::to_string(*out.FixedDt) +
            " is more than 100000000 frames";
    return false;
  }
  // This asks whether a limit was given, not how large it is, so --frames 0 is enough.
  if (out.Headless && !out.Seconds && !out.Frames) {
    error = "--headless needs --seconds or --frames to know when to stop";
    return false;
  }
  if (out.Headless && !out.Screenshot.empty()) {
    error = "--screenshot needs a window; it cannot be used with --headless";
    return false;
  }
  return true;
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset. With neither variable usable, the result is
  // a folder relative to the current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tillwick";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tillwick";
  return "tillwick-data";
}

}  // namespace tillwick
