#pragma once
// A check box: each click flips IsOn.
#include "engine/runtime/Event.h"
#include "engine/ui/UIText.h"

namespace tw {

class UIToggle : public UIElement {
 public:
  explicit UIToggle(std::string name = {}, bool isOn = false) : UIElement(std::move(name)), m_IsOn(isOn) {
    RaycastTarget = true;
    SizeDelta = {30, 30};
  }
  UIElementKind Kind() const override { return UIElementKind::TOGGLE; }

  Color BoxColor{1, 1, 1, 1};
  Color CheckColor{0.2f, 0.2f, 0.2f, 1};
  Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Event<bool> onValueChanged;

  bool IsOn() const { return m_IsOn; }
  // Raises onValueChanged when the value changes and notify is set.
  void SetIsOn(bool on, bool notify = true) {
    if (on == m_IsOn) return;
    m_IsOn = on;
    if (notify) onValueChanged.Invoke(on);
  }

 protected:
  bool HandlesPress() const override { return true; }
  void OnClick(const UIPointerEvent&) override { SetIsOn(!m_IsOn); }

 private:
  bool m_IsOn;
};

}  // namespace tw
