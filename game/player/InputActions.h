#pragma once
// The sampled input of the frame: the move and look vectors, sprint, and the jump key. The
// touch layer, the keyboard and a game controller produce the same axes and keys, so this is all
// the movement reads. A controller's right stick looks at a rate per second (the mouse moves the
// view by how far it travelled): past a dead zone, through a response curve that keeps small
// tilts fine, at the look speed setting.
#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class InputActions : public tw::Singleton<InputActions> {
 public:
  tw::Vec2 Move;  // x strafe (right positive), y forward
  tw::Vec2 Look;  // x yaw, y pitch
  bool Sprint = false;
  bool AnalogMovement = false;
  tw::Event<> onJump;

  // The player's look settings (the settings menu sets them). "Mouse X"/"Mouse Y" come in pixels
  // of travel; Look is in degrees: kDegreesPerPixel at sensitivity 1, so the default 0.5 turns a
  // tenth of a degree per pixel. The inversions flip yaw and pitch.
  static constexpr float kDegreesPerPixel = 0.2f;
  float LookSensitivity = 0.5f;
  bool InvertXAxis = false;
  bool InvertYAxis = false;

  // The right stick at full tilt turns PadLookSpeed degrees a second at look speed 1 (half that
  // at the default 0.5), up and down PadPitchFactor of that. Tilt below PadDeadZone does nothing;
  // beyond it the tilt is raised to PadCurve (1 is straight, 2 keeps small tilts slow).
  float PadLookSpeed = 360;
  float PadPitchFactor = 0.7f;
  float PadDeadZone = 0.15f;
  // The left stick's dead zone for walking (handed to the input model).
  float PadWalkDeadZone = 0.2f;
  float PadCurve = 2;
  // The left stick's tilt is the walking speed while the controller walks (AnalogMovement on).
  bool PadAnalogMovement = true;

  // Overwritten again by the next frame's sampling.
  void MoveInput(tw::Vec2 move) { Move = move; }
  void LookInput(tw::Vec2 look) { Look = look; }
  void SprintInput(bool sprint) { Sprint = sprint; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  tw::Vec2 PadLook() const;
  bool m_AuthoredAnalog = false;
};

}  // namespace tillwick
