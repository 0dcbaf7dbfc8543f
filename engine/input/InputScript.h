#pragma once
// Timed input scripts: recorded or hand-written sessions that drive the game through the same
// input model as a player. One event a line:
//
//   <seconds> key <Name> down|up|tap
//   <seconds> axis <Name> <value>          names with spaces in quotes: axis "Mouse X" 2
//   <seconds> pointer down|up|move <x> <y> reference pixels, y down
//   <seconds> scroll <value>
//   <seconds> text "<utf-8>"               \" and \\ escapes
//   <seconds> click <UI/Path>              clicks a named UI element through the pointer
//   <seconds> command "<text>"             runs a console command line
//
// Seconds are real (unscaled) time since the script started playing, so pausing the game does
// not stall a script. '#' starts a comment; blank lines are fine. Events run in time order; events
// at the same time run in the order written.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace tw {

enum class InputScriptAction { KEY_DOWN, KEY_UP, KEY_TAP, AXIS, POINTER, SCROLL, TEXT, CLICK, COMMAND };

struct InputScriptEvent {
  double Time = 0;
  InputScriptAction Action = InputScriptAction::KEY_TAP;
  KeyCode Key = KeyCode::NONE;
  PointerEventKind Pointer = PointerEventKind::MOVE;
  std::string Name;  // axis name, text, UI path or command line
  float X = 0, Y = 0;  // axis or scroll value in X; pointer position
  int Line = 0;
};

struct InputScriptResult {
  std::vector<InputScriptEvent> Events;
  // Empty on success, else "line N: problem" for the first bad line.
  std::string Error;
  bool Ok() const { return Error.empty(); }
};

class InputScript {
 public:
  static InputScriptResult Parse(const std::string& text);
  static InputScriptResult LoadFile(const std::string& path);
};

}  // namespace tw
