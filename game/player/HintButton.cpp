/*
 * Turns a touch into queued key events. The key is remembered at the press, so the release matches
 * it even if Key or InputId changes meanwhile.
 */
#include "game/player/HintButton.h"

#include "engine/input/Input.h"

namespace tillwick {

void HintButton::OnPointerDown(const tw::UIPointerEvent&) {
  tw::Input* input = tw::Input::Current();
  m_PressedKey = Key != tw::KeyCode::NONE ? Key : KeyForAction(InputId);
  m_Pressed = true;
  if (input && m_PressedKey != tw::KeyCode::NONE) input->QueueKey(m_PressedKey, true);
}

void HintButton::OnPointerUp(const tw::UIPointerEvent&) {
  // A lift without a press queues nothing.
  if (!m_Pressed) return;
  m_Pressed = false;
  tw::Input* input = tw::Input::Current();
  if (input && m_PressedKey != tw::KeyCode::NONE) input->QueueKey(m_PressedKey, false);
}

}  // namespace tillwick
