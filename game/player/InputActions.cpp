#include "game/player/InputActions.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "game/player/KeyBindings.h"

namespace tillwick {

void InputActions::Awake() {
  m_AuthoredAnalog = AnalogMovement;
  if (tw::Input* input = tw::Input::Current()) input->PadDeadZone = PadWalkDeadZone;
}

// Degrees this frame from the right stick, x yaw and y pitch (pushing up looks up).
tw::Vec2 InputActions::PadLook() const {
  tw::Input* input = tw::Input::Current();
  if (!input) return {};
  tw::Vec2 stick = input->PadStick(true, PadDeadZone);
  float tilt = stick.Length();
  if (tilt <= 0) return {};
  tw::Vec2 curved = stick * (std::pow(tilt, std::max(PadCurve, 0.1f)) / tilt);
  // Real time: a game running faster (or paused) does not turn the view faster.
  float degrees = PadLookSpeed * LookSensitivity * tw::Time::UnscaledDeltaTime();
  return {curved.x * degrees, -curved.y * degrees * PadPitchFactor};
}

void InputActions::Update() {
  tw::Input* input = tw::Input::Current();
  if (!input) return;
  // Keys typed into a text field or the console are not steps, looks or jumps.
  if (input->TextFocused()) {
    MoveInput({});
    LookInput({});
    SprintInput(false);
    return;
  }
  MoveInput({input->GetAxis("Horizontal"), input->GetAxis("Vertical")});
  // A half-tilted stick walks at half speed; keys walk at full speed.
  AnalogMovement = m_AuthoredAnalog || (PadAnalogMovement && input->PadStick(false, input->PadDeadZone).SqrLength() > 0);
  // "Mouse Y" is upward motion; pitch grows downward.
  float scale = kDegreesPerPixel * LookSensitivity;
  tw::Vec2 pad = PadLook();
  LookInput({(input->GetAxis("Mouse X") * scale + pad.x) * (InvertXAxis ? -1.0f : 1.0f),
             (-input->GetAxis("Mouse Y") * scale + pad.y) * (InvertYAxis ? -1.0f : 1.0f)});
  if (ControlDown(*input, PlayerControl::JUMP)) onJump.Invoke();
  SprintInput(ControlHeld(*input, PlayerControl::SPRINT));
}

}  // namespace tillwick
