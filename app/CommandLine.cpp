#include "app/CommandLine.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace tillwick {

namespace {
bool ToDouble(const std::string& s, double& v) {
  try {
    size_t n = 0;
    v = std::stod(s, &n);
    return n == s.size();
  } catch (const std::exception&) {
    return false;
  }
}
bool ToLong(const std::string& s, long long& v) {
  try {
    size_t n = 0;
    v = std::stoll(s, &n);
    return n == s.size();
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

const char* CommandLine::Usage() {
  return "usage: tillwick [--headless] [--data-dir DIR] [--scene NAME] [--seconds S] [--frames N]\n"
         "                [--fixed-dt DT] [--seed N] [--input FILE] [--log FILE] [--state-out FILE]\n"
         "                [--screenshot FILE] [--content DIR] [--size WxH] [--touch]\n"
         "                [--command \"LINE\"]... [--strict-commands]\n";
}

bool CommandLine::Parse(int argc, char** argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& v) -> bool {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.Headless = true;
    } else if (a == "--touch") {
      out.Touch = true;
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
    } else if (a == "--scene") {
      if (!value(out.Scene)) return false;
    } else if (a == "--seconds") {
      double d;
      if (!value(v)) return false;
      if (!ToDouble(v, d) || d < 0) return error = "--seconds needs a number of seconds, not \"" + v + "\"", false;
      out.Seconds = d;
    } else if (a == "--frames") {
      long long n;
      if (!value(v)) return false;
      if (!ToLong(v, n) || n < 0) return error = "--frames needs a whole number, not \"" + v + "\"", false;
      out.Frames = long(n);
    } else if (a == "--fixed-dt") {
      double d;
      if (!value(v)) return false;
      if (!ToDouble(v, d) || d <= 0 || d > 1) return error = "--fixed-dt needs seconds in (0, 1], not \"" + v + "\"", false;
      out.FixedDt = float(d);
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return false;
      if (!ToLong(v, n) || n < 0) return error = "--seed needs a whole number, not \"" + v + "\"", false;
      out.Seed = static_cast<unsigned long long>(n);
    } else if (a == "--input") {
      if (!value(out.InputScript)) return false;
    } else if (a == "--log") {
      if (!value(out.LogFile)) return false;
    } else if (a == "--state-out") {
      if (!value(out.StateOut)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.Screenshot)) return false;
    } else if (a == "--size") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      long long w, h;
      if (x == std::string::npos || !ToLong(v.substr(0, x), w) || !ToLong(v.substr(x + 1), h) || w < 64 || h < 64)
        return error = "--size needs WIDTHxHEIGHT, not \"" + v + "\"", false;
      out.Width = int(w);
      out.Height = int(h);
    } else {
      error = "unknown flag \"" + a + "\"";
      return false;
    }
  }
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
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tillwick";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tillwick";
  return "tillwick-data";
}

}  // namespace tillwick
