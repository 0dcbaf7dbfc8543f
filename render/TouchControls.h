#pragma once
// The on-screen controls of touch screens: a joystick in the left half of the screen (walking,
// the "Horizontal" and "Vertical" axes) and a look area in the right half ("Mouse X" and
// "Mouse Y"). A finger that goes down on the UI belongs to the UI instead. A short tap in the
// look area is a press at the crosshair, as a click is with the mouse captured.
// Positions are window pixels; the output goes to callbacks so the controls can be checked alone.
#include <functional>
#include <map>

#include "engine/runtime/Math.h"

namespace tw::render {

class TouchControls {
 public:
  // Joystick travel for a full deflection, and look speed, both in window pixels scaled by the
  // window height relative to 720 (so a phone and a monitor feel alike).
  float JoystickRadius = 100;  // the layout's joystick: 300 reference pixels across
  // Look units per pixel of finger travel: at the default sensitivity (0.1 degree a unit) a
  // finger turns the view a quarter degree per pixel, a drag being costlier than a mouse move.
  float LookScale = 2.5f;
  float TapMaxSeconds = 0.25f;
  float TapMaxTravel = 12;

  std::function<void(float x, float y)> OnMove;   // joystick, -1..1 each, y forward
  std::function<void(float dx, float dy)> OnLook;  // this event's look, y up
  std::function<void()> OnTap;                     // a tap in the look area
  // True when a finger going down at this point lands on the UI.
  std::function<bool(Vec2 position)> IsOverUi;

  void SetWindowSize(Vec2 size) { m_WindowSize = size; }
  void FingerDown(long id, Vec2 position, double time);
  void FingerMove(long id, Vec2 position);
  void FingerUp(long id, Vec2 position, double time);
  // Every finger lifted (focus lost, the controls switched off).
  void ReleaseAll();

  // For drawing: the joystick's base and knob while a finger holds it.
  bool JoystickHeld(Vec2& base, Vec2& knob) const;
  float Unit() const { return m_WindowSize.y > 0 ? m_WindowSize.y / 720.0f : 1.0f; }

 private:
  enum class Role { UI, JOYSTICK, LOOK };
  struct Finger {
    Role Kind;
    Vec2 Start, Last;
    double DownTime;
    float Travel = 0;
  };
  Vec2 m_WindowSize{1280, 720};
  std::map<long, Finger> m_Fingers;
};

}  // namespace tw::render
