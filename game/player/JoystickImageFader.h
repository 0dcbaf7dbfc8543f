#pragma once
// The joystick's four direction highlights, fading toward how far the stick leans each way.
#include <string>

#include "engine/runtime/GameObject.h"

namespace tillwick {

class JoystickImageFader : public tw::Component {
 public:
  std::string m_Top = "PlayerHUD/TouchControls/Joystick/Top";
  std::string m_Bottom = "PlayerHUD/TouchControls/Joystick/Bottom";
  std::string m_Left = "PlayerHUD/TouchControls/Joystick/Left";
  std::string m_Right = "PlayerHUD/TouchControls/Joystick/Right";
  float fadeSpeed = 5.0f;
  float sensitivity = 0.5f;

 protected:
  void Update() override;
};

}  // namespace tillwick
