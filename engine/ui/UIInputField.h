#pragma once
// A one-line text box. A press focuses it; while focused it takes the typed text of each frame
// and the editing keys (Backspace, Delete, Left, Right, Home, End); Return, KeypadEnter or Escape
// end the edit, as does a press anywhere else. Caret positions are byte offsets into Text and
// always sit on a character boundary.
//
// Each typed character passes, in order: CharacterLimit, then either EditValidator (which edits
// the text and caret itself, returning the accepted character or 0 to refuse) or Validator (a
// plain yes/no for inserting it at the caret).
#include <functional>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/ui/UIElement.h"

namespace tw {

// The keys the on-screen keypad offers while the field is focused in the touch layout.
enum class UIKeypadLayout { TEXT, NUMBER };

class UIInputField : public UIElement {
 public:
  explicit UIInputField(std::string name = {}) : UIElement(std::move(name)) {
    RaycastTarget = true;
    SizeDelta = {160, 30};
  }
  UIElementKind Kind() const override { return UIElementKind::INPUT_FIELD; }

  std::string Placeholder;
  float FontSize = 25;
  Color TextColor{0.2f, 0.2f, 0.2f, 1};
  Color PlaceholderColor{0.2f, 0.2f, 0.2f, 0.5f};
  Color BackgroundColor{1, 1, 1, 1};
  // Characters at most (0: no limit).
  size_t CharacterLimit = 0;
  // Text is drawn as rich text (a money field shows its smaller cents), like labels.
  bool Rich = true;
  bool ReadOnly = false;
  UIKeypadLayout Keypad = UIKeypadLayout::TEXT;
  // Where the on-screen keypad docks while this field is focused (see UIKeypad.h); none: the
  // bottom of the canvas, or its top when the field sits in the lower half.
  UIElement::Ref KeypadDock;

  std::function<bool(const std::string& current, char32_t c)> Validator;
  std::function<char32_t(std::string& text, size_t& caret, char32_t c)> EditValidator;

  // Return and KeypadEnter raise onSubmit and keep the focus instead of ending the edit (a
  // console's line, where one command follows another).
  bool SubmitKeepsFocus = false;

  Event<const std::string&> onValueChanged;
  // The field took the focus: an edit begins.
  Event<> onSelect;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  const std::string& Text() const { return m_Text; }
  // Replaces the text (caret to its end); raises onValueChanged when it changes and notify is set.
  void SetText(const std::string& text, bool notify = true);
  size_t CaretPosition() const { return m_Caret; }
  void SetCaretPosition(size_t caret);
  bool IsFocused() const { return m_Focused; }

  // Types one character as if it came from the keyboard (validators apply). True if accepted.
  bool TypeCharacter(char32_t c);
  void Backspace();
  void DeleteForward();

 protected:
  bool HandlesPress() const override { return true; }
  bool TakesFocus() const override { return !ReadOnly; }
  void OnFocus() override;
  void OnFocusLost() override;
  bool OnFocusedUpdate(Input& input) override;

 private:
  void Changed();
  std::string m_Text;
  size_t m_Caret = 0;
  bool m_Focused = false;
};

}  // namespace tw
