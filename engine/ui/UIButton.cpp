/*
 * Keeps the pressed state of a button, picks its colour from that and from whether it can be used,
 * and turns the canvas's pointer calls into events.
 */
#include "engine/ui/UIButton.h"

namespace tw {

UIButton::UIButton(std::string name, std::string label) : UIElement(std::move(name)) {
  RaycastTarget = true;
  SizeDelta = {160, 30};
  if (!label.empty()) {
    auto* text = Add<UIText>("Text", "Text", std::move(label));
    text->Stretch();
    text->AlignH = UITextAlignH::CENTER;
    text->TextColor = {0.2f, 0.2f, 0.2f, 1};
  }
}

Color UIButton::CurrentColor() const {
  if (!InteractableInHierarchy()) return DisabledColor;
  return m_Pressed ? PressedColor : NormalColor;
}

UIText* UIButton::Label() const {
  for (auto& c : Children())
    if (auto* t = dynamic_cast<UIText*>(c.get())) return t;
  return nullptr;
}

void UIButton::OnPointerDown(const UIPointerEvent&) {
  m_Pressed = true;
  onPress.Invoke();
}

void UIButton::OnPointerUp(const UIPointerEvent&) {
  // Cleared before the event, so a handler sees the button up; a second release without a press
  // fires nothing.
  bool was = m_Pressed;
  m_Pressed = false;
  if (was) onRelease.Invoke();
}

void UIButton::OnClick(const UIPointerEvent& e) {
  m_LastClickCount = e.ClickCount;
  // A handler may destroy this button (closing its window); stop touching it then.
  Ref self(this);
  onClick.Invoke();
  // A third click in a row has count 3 and fires only onClick.
  if (self.Get() && e.ClickCount == 2) onDoubleClick.Invoke();
}

}  // namespace tw
