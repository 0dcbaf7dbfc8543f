/*
 * Eases four highlight images each frame toward the scaled stick axes, one image for each half of
 * an axis.
 */
#include "game/player/JoystickImageFader.h"

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIElement.h"
#include "game/player/PlayerFields.h"

namespace tillwick {

void JoystickImageFader::Update() {
  tw::Input* input = tw::Input::Current();
  if (!input) return;
  float x = input->GetAxis("Horizontal") * sensitivity;
  float y = input->GetAxis("Vertical") * sensitivity;
  // Clamped so that a long frame lands on the target and does not overshoot it.
  float step = tw::Clamp01(fadeSpeed * tw::Time::DeltaTime());
  auto fade = [step](const std::string& path, float target) {
    if (tw::UIElement* e = FindUI(path)) e->SetAlpha(tw::Lerp(e->Alpha, target, step));
  };
  fade(m_Top, tw::Clamp01(y));
  // With y at 0.3 the top aims for 0.3 and the bottom, clamped from -0.3, for 0.
  fade(m_Bottom, tw::Clamp01(-y));
  fade(m_Left, tw::Clamp01(-x));
  fade(m_Right, tw::Clamp01(x));
}

}  // namespace tillwick
