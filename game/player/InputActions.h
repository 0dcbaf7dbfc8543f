#pragma once
// The sampled input of the frame: the move and look vectors, sprint, and the jump key. The
// touch layer and the keyboard produce the same axes and keys, so this is all the movement reads.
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

  // Overwritten again by the next frame's sampling.
  void MoveInput(tw::Vec2 move) { Move = move; }
  void LookInput(tw::Vec2 look) { Look = look; }
  void SprintInput(bool sprint) { Sprint = sprint; }

 protected:
  void Update() override;
};

}  // namespace tillwick
