#include "game/player/InputActions.h"

#include "engine/input/Input.h"
#include "game/player/KeyBindings.h"

namespace tillwick {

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
  // "Mouse Y" is upward motion; pitch grows downward.
  float scale = kDegreesPerPixel * LookSensitivity;
  LookInput({input->GetAxis("Mouse X") * scale * (InvertXAxis ? -1.0f : 1.0f),
             -input->GetAxis("Mouse Y") * scale * (InvertYAxis ? -1.0f : 1.0f)});
  if (input->GetKeyDown(KeyFor(PlayerControl::JUMP))) onJump.Invoke();
  SprintInput(input->GetKey(KeyFor(PlayerControl::SPRINT)));
}

}  // namespace tillwick
