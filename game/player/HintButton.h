#pragma once
// The on-screen button of a hint entry: pressing it presses the key of its action, and lifting
// the finger releases it, so a hold on "Carry/Hold" works as holding E.
#include "engine/input/KeyCode.h"
#include "engine/ui/UIElement.h"
#include "game/player/InputActionID.h"

namespace tillwick {

class HintButton : public tw::UIElement {
 public:
  explicit HintButton(std::string name = {}) : UIElement(std::move(name)) { RaycastTarget = true; }

  InputActionID InputId = InputActionID::USE;
  // The key pressed; NONE means the key of InputId.
  tw::KeyCode Key = tw::KeyCode::NONE;
  bool IsPressed() const { return m_Pressed; }

 protected:
  bool HandlesPress() const override { return true; }
  void OnPointerDown(const tw::UIPointerEvent&) override;
  void OnPointerUp(const tw::UIPointerEvent&) override;

 private:
  bool m_Pressed = false;
  tw::KeyCode m_PressedKey = tw::KeyCode::NONE;
};

}  // namespace tillwick
