#pragma once
// A pressable rectangle, usually with a label child named "Text". onClick fires on every click
// (press and release over the button); onDoubleClick also fires when that click is the second of
// a double click, so a game can tell them apart with LastClickCount(). onPress and onRelease
// report the press itself, for buttons that act while held; the release comes even when the
// pointer slid off first (the canvas gives it to the pressed element).
#include "engine/runtime/Event.h"
#include "engine/ui/UIText.h"

namespace tw {

class UIButton : public UIElement {
 public:
  // With a label, a centred "Text" child is made.
  explicit UIButton(std::string name = {}, std::string label = {});
  UIElementKind Kind() const override { return UIElementKind::BUTTON; }

  Color NormalColor{1, 1, 1, 1};
  Color PressedColor{0.78f, 0.78f, 0.78f, 1};
  Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::string Sprite;
  bool RoundedCorners = false;
  // What the button does, by name, for the screen that binds it ("OpenApp Bank"); authored in
  // the layout so every switch of a screen is visible there. The UI model itself ignores it.
  std::string Action;

  Event<> onClick;
  Event<> onDoubleClick;
  Event<> onPress;
  Event<> onRelease;

  bool IsPressed() const { return m_Pressed; }
  int LastClickCount() const { return m_LastClickCount; }
  // The colour to draw now: disabled, pressed or normal.
  Color CurrentColor() const;
  UIText* Label() const;

 protected:
  bool HandlesPress() const override { return true; }
  void OnPointerDown(const UIPointerEvent&) override;
  void OnPointerUp(const UIPointerEvent&) override;
  void OnClick(const UIPointerEvent& e) override;

 private:
  bool m_Pressed = false;
  int m_LastClickCount = 0;
};

}  // namespace tw
