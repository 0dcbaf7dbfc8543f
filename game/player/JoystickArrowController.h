#pragma once
// The joystick's arrow: as opaque as the stick is pushed, turning toward the stick's direction.
#include <string>

#include "engine/runtime/GameObject.h"

namespace tillwick {

class JoystickArrowController : public tw::Component {
 public:
  std::string m_Arrow = "PlayerHUD/TouchControls/Joystick/Arrow";
  float RotationSpeed = 10.0f;

  // The arrow's turn about the screen axis; the arrow image's Rotation follows it.
  tw::Quat ArrowRotation() const { return m_Rotation; }
  // Degrees about the screen axis, counter-clockwise.
  float ArrowAngle() const;

 protected:
  void Update() override;

 private:
  tw::Quat m_Rotation;
};

}  // namespace tillwick
