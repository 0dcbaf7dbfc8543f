#pragma once
// The game's one on-screen keypad, drawn by the UI model like any other screen. In the touch
// layout it opens while an input field has the focus and closes with it: digits with ".", ⌫ and
// "Done" for a field marked as a number (UIInputField::Keypad, "keypad": "number" in a layout),
// letters with digits, shift, space, ⌫ and "Done" for any other. Its keys type into the focused
// field without taking the focus; "Done" ends the edit as Return does.
//
// Docking: a screen needs nothing to get the keypad. It spans the bottom of the canvas, or the
// top when the focused field sits in the lower half, so the field stays in view. A screen that
// wants it elsewhere docks it into one of its own elements: field->KeypadDock =
// UIElement::Ref(area) puts the keypad over that element's rect (scaled down if the keys do not
// fit). The canvas owns the keypad and makes it the first time a field is focused in touch mode.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIElement.h"
#include "engine/ui/UIInputField.h"

namespace tw {

class UIButton;
class UICanvas;

class UIKeypad {
 public:
  // Above every screen.
  static constexpr int kSortOrder = 10000;

  explicit UIKeypad(UICanvas& canvas);
  ~UIKeypad();
  UIKeypad(const UIKeypad&) = delete;
  UIKeypad& operator=(const UIKeypad&) = delete;

  // Opens for the focused field in the touch layout, closes otherwise, and docks itself.
  void Follow(UIElement* focused, bool touchMode);
  bool IsOpen() const;
  UIKeypadLayout Layout() const { return m_Layout; }
  UIElement* Root() const { return m_Root.Get(); }
  // The board the keys sit on (its rect is where the keypad is on screen).
  UIElement* Board() const { return m_Board.Get(); }
  // A key of the current layout by name: "0".."9", ".", "a".."z", "Shift", "Space", "Backspace",
  // "Done". Null when the layout has no such key.
  UIButton* Key(const std::string& name) const;
  // What the key does, as a tap on it would.
  void Press(const std::string& name);
  bool Shifted() const { return m_Shift; }

 private:
  struct KeyDef {
    std::string Name, Label;
    float Width;
  };
  void Build();
  std::unique_ptr<UIElement> BuildKeys(const std::string& name, const std::vector<std::vector<KeyDef>>& rows,
                                       float keyHeight, float gap);
  void Place(const UIInputField& field);
  void Relabel();
  UIElement* Keys() const;

  UICanvas& m_Canvas;
  UIElement::Ref m_Root, m_Board, m_NumberKeys, m_TextKeys;
  UIKeypadLayout m_Layout = UIKeypadLayout::TEXT;
  bool m_Shift = false;
};

}  // namespace tw
