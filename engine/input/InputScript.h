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
// Recordings (InputRecorder.h) add the lines that make a replay exact:
//
//   0 seed <N>                             the run's random seed (applied before the game starts)
//   <seconds> frame <dt>                   a frame stepped by dt seconds; what follows is its input
//   <seconds> mouse <dx> <dy>              mouse motion in the frame ("Mouse X"/"Mouse Y")
//   <seconds> window <w> <h>               the window's size in pixels (the UI's layout follows)
//   <seconds> touch on|off                 the touch layout switched from outside the game
//   <seconds> touchscreen on|off           whether the device has a touch screen
//   <seconds> reset                        everything held let go (the window lost the focus)
//
// Seconds are real (unscaled) time since the script started playing, so pausing the game does
// not stall a script. '#' starts a comment; blank lines are fine. Events run in time order; events
// at the same time run in the order written. A script with frame lines plays by frames instead:
// each frame of the game takes the next frame line, whose time step the frame loop steps by, and
// the lines up to the one after it; once its frames are played it is finished.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace tw {

enum class InputScriptAction {
  KEY_DOWN, KEY_UP, KEY_TAP, AXIS, POINTER, SCROLL, TEXT, CLICK, COMMAND,
  FRAME, MOUSE, WINDOW, TOUCH, TOUCHSCREEN, RESET
};

struct InputScriptEvent {
  double Time = 0;
  InputScriptAction Action = InputScriptAction::KEY_TAP;
  KeyCode Key = KeyCode::NONE;
  PointerEventKind Pointer = PointerEventKind::MOVE;
  std::string Name;  // axis name, text, UI path or command line
  float X = 0, Y = 0;  // axis or scroll value or frame step in X; pointer position, mouse motion
                       // or window size in X and Y; touch on (1) or off (0) in X
  int Line = 0;
};

struct InputScriptResult {
  std::vector<InputScriptEvent> Events;
  std::optional<uint64_t> Seed;
  bool HasFrames = false;  // plays by frames (a recording)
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
