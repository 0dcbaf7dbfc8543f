/*
 * Sets the arrow's opacity from the stick's push each frame and eases a stored rotation toward its
 * direction, then writes that rotation to the image as an angle.
 */
#include "game/player/JoystickArrowController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIElement.h"
#include "game/player/PlayerFields.h"

namespace tillwick {

void JoystickArrowController::Update() {
  tw::Input* input = tw::Input::Current();
  if (!input) return;
  float h = input->GetAxis("Horizontal"), v = input->GetAxis("Vertical");
  float strength = std::min(tw::Vec2{h, v}.Length(), 1.0f);
  if (tw::UIElement* arrow = FindUI(m_Arrow)) arrow->SetAlpha(strength);
  // Near the centre the direction means little, so the arrow keeps its last heading while it
  // fades.
  if (strength > 0.1f) {
    // Zero rotation points up: a stick pushed up gives 90 - 90 = 0, and one pushed right gives 0 -
    // 90 = -90.
    float angle = std::atan2(v, h) * tw::kRad2Deg - 90.0f;
    tw::Quat target = tw::Quat::AngleAxis(angle, tw::Vec3::Forward());
    m_Rotation = tw::Slerp(m_Rotation, target, RotationSpeed * tw::Time::DeltaTime());
  }
  if (tw::UIElement* arrow = FindUI(m_Arrow)) arrow->Rotation = ArrowAngle();
}

float JoystickArrowController::ArrowAngle() const {
  tw::Vec3 up = m_Rotation * tw::Vec3::Up();
  return std::atan2(-up.x, up.y) * tw::kRad2Deg;
}

}  // namespace tillwick
