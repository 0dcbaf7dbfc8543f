#pragma once
// Writes what a player does as an input script (InputScript.h) that plays back exactly the frames
// that were played: each frame's line with its time step, then what came in for that frame
// (keys and buttons, axes, mouse motion, the pointer, the wheel, text, the window's size and the
// touch layout switched from outside), stamped with the real time of the frame since the
// recording began. The seed the run was started with comes first. A replay steps the same time
// steps and feeds each frame what it had, so the game reaches the same state.
//
// Axes and mouse motion are folded per frame: the last value of an axis and the sum of the
// motion are all the frame sees of them.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/runtime/Math.h"

namespace tw {

enum class PointerEventKind;

class InputRecorder {
 public:
  // Writes to `out`, which must outlive the recorder. `startRealTime` is the real time the stamps
  // count from (the engine's real clock when the recording starts).
  InputRecorder(std::ostream& out, double startRealTime);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // '#' lines at the top: what the recording needs to be replayed with.
  void Comment(const std::string& text);
  void Seed(uint64_t seed);

  // ---- From the input model (outside a frame) ----
  void Key(KeyCode key, bool down);
  void Axis(const std::string& name, float value);
  void MouseDelta(float dx, float dy);
  void Pointer(PointerEventKind kind, float x, float y);
  void Scroll(float value);
  void Text(const std::string& utf8);
  void WindowSize(Vec2 size);
  void TouchMode(bool on);
  void TouchScreen(bool touch);
  // Everything held was let go (the window lost the focus); what came in before it is dropped.
  void Reset();

  // The frame that takes the events starts at `realTime` with a step of `dt`: its line, then
  // the events that came in for it.
  void BeginFrame(double realTime, float dt);
  long Frames() const { return m_Frames; }
  void Flush();

  // Numbers as the lines hold them: floats that read back to the same float.
  static std::string Number(float v);

 private:
  struct Pending {
    std::string Line;     // after the time stamp
    std::string AxisName;  // for folding axes
    bool Mouse = false;
    float Dx = 0, Dy = 0;
  };
  std::string Stamp() const;
  void Push(std::string line);

  std::ostream& m_Out;
  double m_Start;
  double m_Now = 0;  // the last frame's stamp
  long m_Frames = 0;
  std::vector<Pending> m_Pending;
};

}  // namespace tw
