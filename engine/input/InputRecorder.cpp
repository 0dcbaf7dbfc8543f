/*
 * Holds incoming events as ready-made script lines until a frame takes them, so a frame's own line
 * and its events carry one time stamp. Discrete events append in arrival order, while axes and
 * mouse motion fold into entries already waiting. BeginFrame sets the clock, writes the frame line
 * and the waiting entries, then empties the buffer. Comment and Seed skip the buffer and go
 * straight to the stream, so they belong before the first frame.
 */
#include "engine/input/InputRecorder.h"

#include <charconv>
#include <cstdio>

#include "engine/input/Input.h"

namespace tw {

namespace {

// Escapes what Tokenize undoes. A newline has to be escaped because the parser reads line by line.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Axis names with spaces are quoted by the script format's rule.
std::string AxisName(const std::string& name) {
  // An empty name is quoted too; bare, it would vanish and leave the line a word short.
  return name.find_first_of(" \t#\"") == std::string::npos && !name.empty() ? name : Quote(name);
}

}  // namespace

InputRecorder::InputRecorder(std::ostream& out, double startRealTime) : m_Out(out), m_Start(startRealTime) {}

InputRecorder::~InputRecorder() { Flush(); }

std::string InputRecorder::Number(float v) {
  char buffer[32];
  // Without a precision, to_chars gives the shortest text that reads back to the same float. It
  // adds no terminator, so r.ptr marks the end.
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

std::string InputRecorder::Stamp() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6f", m_Now);
  return buffer;
}

void InputRecorder::Comment(const std::string& text) {
  std::string line;
  // A raw newline would end the comment and leave the rest to be parsed as an event.
  for (char c : text) line += c == '\n' ? ' ' : c;
  m_Out << "# " << line << "\n";
}

void InputRecorder::Seed(uint64_t seed) { m_Out << "0 seed " << seed << "\n"; }

void InputRecorder::Push(std::string line) {
  Pending p;
  p.Line = std::move(line);
  m_Pending.push_back(std::move(p));
}

void InputRecorder::Key(KeyCode key, bool down) {
  Push(std::string("key ") + KeyCodeName(key) + (down ? " down" : " up"));
}

void InputRecorder::Axis(const std::string& name, float value) {
  // Only the last value before the frame counts.
  std::erase_if(m_Pending, [&name](const Pending& p) { return !p.AxisName.empty() && p.AxisName == name; });
  Pending p;
  p.AxisName = name;
  p.Line = "axis " + AxisName(name) + " " + Number(value);
  m_Pending.push_back(std::move(p));
}

// Motions of (3, 1) and (2, -4) leave one entry of (5, -3), at the place of the first.
void InputRecorder::MouseDelta(float dx, float dy) {
  for (Pending& p : m_Pending)
    if (p.Mouse) {
      p.Dx += dx;
      p.Dy += dy;
      return;
    }
  Pending p;
  p.Mouse = true;
  p.Dx = dx;
  p.Dy = dy;
  m_Pending.push_back(std::move(p));
}

void InputRecorder::Pointer(PointerEventKind kind, float x, float y) {
  const char* how = kind == PointerEventKind::DOWN ? "down" : kind == PointerEventKind::UP ? "up" : "move";
  Push(std::string("pointer ") + how + " " + Number(x) + " " + Number(y));
}

void InputRecorder::Scroll(float value) { Push("scroll " + Number(value)); }

void InputRecorder::Text(const std::string& utf8) { Push("text " + Quote(utf8)); }

void InputRecorder::WindowSize(Vec2 size) { Push("window " + Number(size.x) + " " + Number(size.y)); }

void InputRecorder::TouchMode(bool on) { Push(std::string("touch ") + (on ? "on" : "off")); }

void InputRecorder::TouchScreen(bool touch) { Push(std::string("touchscreen ") + (touch ? "on" : "off")); }

void InputRecorder::Reset() {
  // The input model drops what is queued with everything held.
  m_Pending.clear();
  Push("reset");
}

void InputRecorder::BeginFrame(double realTime, float dt) {
  m_Now = realTime - m_Start;
  // The parser refuses negative times.
  if (m_Now < 0) m_Now = 0;
  std::string stamp = Stamp();
  m_Out << stamp << " frame " << Number(dt) << "\n";
  for (const Pending& p : m_Pending) {
    if (p.Mouse)
      m_Out << stamp << " mouse " << Number(p.Dx) << " " << Number(p.Dy) << "\n";
    else
      m_Out << stamp << " " << p.Line << "\n";
  }
  m_Pending.clear();
  ++m_Frames;
}

void InputRecorder::Flush() { m_Out.flush(); }

}  // namespace tw
