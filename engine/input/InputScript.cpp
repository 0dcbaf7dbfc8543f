/*
 * Turns script text into events ordered by time, plus an optional seed. LoadFile reads the whole
 * file and hands it to Parse, which goes line by line: Tokenize splits a line into words, then
 * ParseLine checks them and fills one event. The first line refused ends the parse, and the result
 * then holds only the error message, so a caller never receives half a script.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace tw {

namespace {

// Quoted is kept because some commands insist on quotes and the time must not have them. It also
// tells that an empty Text was really written, as only quotes can produce an empty token.
struct Token {
  std::string Text;
  bool Quoted = false;
};

// Splits a line into words and quoted strings; stops at an unquoted '#'. False with `error` set
// for an unterminated quote.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // Skipping '\r' as a blank lets files with CRLF line ends through, since getline removes only
    // the '\n'.
    if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.Quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '\\' && i < line.size()) {
          char n = line[i++];
          if (n == 'n') t.Text += '\n';
          else if (n == 't') t.Text += '\t';
          else t.Text += n;
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          t.Text += d;
        }
      }
      if (!closed) {
        error = "unterminated quoted text";
        return false;
      }
    } else {
      // A '#' ends a bare word even in its middle, so A#b yields the token A and the rest is
      // comment. A quote inside a bare word is an ordinary character.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
        t.Text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  // The whole word must be used up, which refuses "1.5x". from_chars also reads "inf" and "nan",
  // so those need the finite check.
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// Values become floats: one beyond float range (1e300) would arrive as infinity, so it is refused
// as "inf" is.
bool ParseFloat(const std::string& s, float& out) {
  double d;
  if (!ParseNumber(s, d) || !std::isfinite(static_cast<float>(d))) return false;
  out = static_cast<float>(d);
  return true;
}

// The switch travels in the event's float as 1 or 0; on any other word `out` is left alone.
bool OnOff(const Token& t, float& out) {
  if (t.Text == "on") out = 1;
  else if (t.Text == "off") out = 0;
  else return false;
  return true;
}

// Returns an empty string on success, otherwise the message without its line number, which Parse
// adds. Needs at least one token. On failure `ev` may be partly filled, so the caller must drop
// it.
std::string ParseLine(const std::vector<Token>& t, InputScriptEvent& ev, std::optional<uint64_t>& seed) {
  double time;
  if (t[0].Quoted || !ParseNumber(t[0].Text, time)) return "time '" + t[0].Text + "' is not a number";
  if (time < 0) return "time " + t[0].Text + " is negative";
  ev.Time = time;
  if (t.size() < 2) return "missing command after the time";
  const std::string& cmd = t[1].Text;
  // Arguments start at t[2]: "0.5 key A down" has four tokens and so two arguments. The size check
  // above keeps this subtraction from wrapping.
  const size_t args = t.size() - 2;

  if (cmd == "key") {
    if (args != 2) return "key wants a key name and down, up or tap";
    if (!KeyCodeFromName(t[2].Text, ev.Key)) return "unknown key '" + t[2].Text + "'";
    const std::string& how = t[3].Text;
    if (how == "down") ev.Action = InputScriptAction::KEY_DOWN;
    else if (how == "up") ev.Action = InputScriptAction::KEY_UP;
    else if (how == "tap") ev.Action = InputScriptAction::KEY_TAP;
    else return "key action '" + how + "' is not down, up or tap";
    return {};
  }
  if (cmd == "axis") {
    // The name is every word between "axis" and the value, so unquoted "Mouse X" works too.
    if (args < 2) return "axis wants a name and a value";
    std::string name;
    // For "1 axis Mouse X 0.5" the loop joins t[2] and t[3] into "Mouse X" and leaves t[4] as the
    // value. Words are joined by one space, so a name with wider gaps must be quoted.
    for (size_t i = 2; i + 1 < t.size(); ++i) name += (name.empty() ? "" : " ") + t[i].Text;
    if (!ParseFloat(t.back().Text, ev.X)) return "axis value '" + t.back().Text + "' is not a number";
    ev.Action = InputScriptAction::AXIS;
    ev.Name = name;
    return {};
  }
  if (cmd == "pointer") {
    if (args != 3) return "pointer wants down, up or move and x y";
    const std::string& how = t[2].Text;
    if (how == "down") ev.Pointer = PointerEventKind::DOWN;
    else if (how == "up") ev.Pointer = PointerEventKind::UP;
    else if (how == "move") ev.Pointer = PointerEventKind::MOVE;
    else return "pointer action '" + how + "' is not down, up or move";
    if (!ParseFloat(t[3].Text, ev.X) || !ParseFloat(t[4].Text, ev.Y))
      return "pointer position '" + t[3].Text + " " + t[4].Text + "' is not two numbers";
    ev.Action = InputScriptAction::POINTER;
    return {};
  }
  if (cmd == "scroll") {
    if (args != 1) return "scroll wants one value";
    if (!ParseFloat(t[2].Text, ev.X)) return "scroll value '" + t[2].Text + "' is not a number";
    ev.Action = InputScriptAction::SCROLL;
    return {};
  }
  if (cmd == "text") {
    // An empty string "" is accepted here, while click and command refuse one.
    if (args != 1 || !t[2].Quoted) return "text wants one quoted string";
    ev.Action = InputScriptAction::TEXT;
    ev.Name = t[2].Text;
    return {};
  }
  if (cmd == "click") {
    if (args != 1 || t[2].Text.empty()) return "click wants one UI path";
    ev.Action = InputScriptAction::CLICK;
    ev.Name = t[2].Text;
    return {};
  }
  if (cmd == "command") {
    if (args != 1 || !t[2].Quoted || t[2].Text.empty()) return "command wants one quoted command line";
    ev.Action = InputScriptAction::COMMAND;
    ev.Name = t[2].Text;
    return {};
  }
  if (cmd == "seed") {
    if (args != 1) return "seed wants one whole number";
    uint64_t n = 0;
    const std::string& v = t[2].Text;
    // Reading into an unsigned type refuses "-1", and a number beyond 64 bits reports an error
    // instead of wrapping. The end check refuses "12.5".
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) return "seed '" + v + "' is not a whole number";
    if (seed) return "a second seed line";
    seed = n;
    return {};
  }
  if (cmd == "frame") {
    if (args != 1) return "frame wants one time step";
    // 0 is a step too: a window's first frame can come within the clock's resolution.
    if (!ParseFloat(t[2].Text, ev.X) || ev.X < 0 || ev.X > 1) return "frame step '" + t[2].Text + "' is not from 0 to 1 second";
    ev.Action = InputScriptAction::FRAME;
    return {};
  }
  if (cmd == "mouse") {
    if (args != 2) return "mouse wants the motion dx dy";
    if (!ParseFloat(t[2].Text, ev.X) || !ParseFloat(t[3].Text, ev.Y))
      return "mouse motion '" + t[2].Text + " " + t[3].Text + "' is not two numbers";
    ev.Action = InputScriptAction::MOUSE;
    return {};
  }
  if (cmd == "window") {
    if (args != 2) return "window wants a width and a height";
    if (!ParseFloat(t[2].Text, ev.X) || !ParseFloat(t[3].Text, ev.Y) || ev.X < 1 || ev.Y < 1 || ev.X > 16384 || ev.Y > 16384)
      return "window size '" + t[2].Text + " " + t[3].Text + "' is not two sides of 1 to 16384 pixels";
    ev.Action = InputScriptAction::WINDOW;
    return {};
  }
  if (cmd == "touch" || cmd == "touchscreen") {
    if (args != 1 || !OnOff(t[2], ev.X)) return cmd + " wants on or off";
    ev.Action = cmd == "touch" ? InputScriptAction::TOUCH : InputScriptAction::TOUCHSCREEN;
    return {};
  }
  if (cmd == "reset") {
    if (args != 0) return "reset takes nothing";
    ev.Action = InputScriptAction::RESET;
    return {};
  }
  return "unknown command '" + cmd + "'";
}

}  // namespace

InputScriptResult InputScript::Parse(const std::string& text) {
  InputScriptResult result;
  // Editors on some systems start UTF-8 files with a byte-order mark; it is not part of line 1.
  const std::string bom = "\xEF\xBB\xBF";
  std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in a message matches what an editor shows.
    ++number;
    std::vector<Token> tokens;
    std::string error;
    if (Tokenize(line, tokens, error)) {
      if (tokens.empty()) continue;
      InputScriptEvent ev;
      ev.Line = number;
      // A seed goes to result.Seed and its event never gets an action, so it must be kept out of
      // the event list.
      bool seedLine = tokens.size() > 1 && tokens[1].Text == "seed";
      error = ParseLine(tokens, ev, result.Seed);
      if (error.empty()) {
        if (ev.Action == InputScriptAction::FRAME) result.HasFrames = true;
        if (!seedLine) result.Events.push_back(std::move(ev));
        continue;
      }
    }
    // Reached by both tokenizer and ParseLine errors. Everything gathered from earlier lines is
    // dropped.
    result.Events.clear();
    result.Seed.reset();
    result.HasFrames = false;
    result.Error = "line " + std::to_string(number) + ": " + error;
    return result;
  }
  // The sort must be stable: a recorded frame line and the events that came in for it share one
  // stamp, and an unstable sort could move an event ahead of its frame. Times 0.5, 0.2, 0.5 become
  // 0.2 and then both 0.5 lines as written.
  std::stable_sort(result.Events.begin(), result.Events.end(),
                   [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.Time < b.Time; });
  return result;
}

InputScriptResult InputScript::LoadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    InputScriptResult r;
    // A file that can't be opened is reported through the same Error field as a bad line, so
    // callers have one check to make.
    r.Error = "cannot open input script '" + path + "'";
    return r;
  }
  std::ostringstream ss;
  ss << f.rdbuf();
  return Parse(ss.str());
}

}  // namespace tw
