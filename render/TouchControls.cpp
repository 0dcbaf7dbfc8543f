/*
 * Turns fingers on the screen into moving, looking and tapping. FingerDown gives each finger a
 * role that it keeps until it lifts, wherever it slides; FingerMove and FingerUp act by that role
 * and ignore unknown ids. Fingers that land on the UI are tracked but trigger no callbacks.
 */
#include "render/TouchControls.h"

namespace tw::render {

void TouchControls::FingerDown(long id, Vec2 p, double time) {
  Role role;
  if (IsOverUi && IsOverUi(p))
    role = Role::UI;
  else if (p.x < m_WindowSize.x * 0.5f) {
    // One joystick: a second finger on the left half looks instead.
    bool held = false;
    for (auto& [fid, f] : m_Fingers) held = held || f.Kind == Role::JOYSTICK;
    role = held ? Role::LOOK : Role::JOYSTICK;
  } else {
    role = Role::LOOK;
  }
  m_Fingers[id] = {role, p, p, time, 0};
  if (role == Role::JOYSTICK && OnMove) OnMove(0, 0);
}

void TouchControls::FingerMove(long id, Vec2 p) {
  auto it = m_Fingers.find(id);
  if (it == m_Fingers.end()) return;
  Finger& f = it->second;
  Vec2 step = p - f.Last;
  // Adds up the path, so a finger that wanders off and returns is no tap.
  f.Travel += step.Length();
  f.Last = p;
  if (f.Kind == Role::JOYSTICK) {
    Vec2 d = (p - f.Start) / (JoystickRadius * Unit());
    // Past the radius only the direction counts, so the push never exceeds 1.
    if (d.Length() > 1) d = d.Normalized();
    if (OnMove) OnMove(d.x, -d.y);
  } else if (f.Kind == Role::LOOK) {
    float k = LookScale / Unit();
    if (OnLook && (step.x != 0 || step.y != 0)) OnLook(step.x * k, -step.y * k);
  }
}

void TouchControls::FingerUp(long id, Vec2 p, double time) {
  auto it = m_Fingers.find(id);
  if (it == m_Fingers.end()) return;
  // Counts the last step before the tap is judged.
  FingerMove(id, p);
  Finger f = it->second;
  m_Fingers.erase(it);
  if (f.Kind == Role::JOYSTICK && OnMove) OnMove(0, 0);
  if (f.Kind == Role::LOOK && time - f.DownTime <= TapMaxSeconds && f.Travel <= TapMaxTravel * Unit() && OnTap) OnTap();
}

void TouchControls::ReleaseAll() {
  bool joystick = false;
  for (auto& [id, f] : m_Fingers) joystick = joystick || f.Kind == Role::JOYSTICK;
  m_Fingers.clear();
  // Without this the player would keep walking after the fingers are dropped.
  if (joystick && OnMove) OnMove(0, 0);
}

bool TouchControls::JoystickHeld(Vec2& base, Vec2& knob) const {
  for (auto& [id, f] : m_Fingers) {
    if (f.Kind != Role::JOYSTICK) continue;
    base = f.Start;
    Vec2 d = f.Last - f.Start;
    float r = JoystickRadius * Unit();
    if (d.Length() > r) d = d.Normalized() * r;
    knob = f.Start + d;
    return true;
  }
  return false;
}

}  // namespace tw::render
