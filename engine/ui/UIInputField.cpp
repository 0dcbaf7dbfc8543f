/*
 * Holds a line of UTF-8 text with a caret and changes both as typing, editing keys and callers
 * ask. While the field is focused, OnFocusedUpdate sends the frame's characters through
 * TypeCharacter first and applies the editing keys after them; its result says whether the edit
 * goes on. Typing and deleting report through Changed, so listeners can run in the middle of an
 * update.
 */
#include "engine/ui/UIInputField.h"

#include "engine/input/Input.h"
#include "engine/input/Utf8.h"

namespace tw {

void UIInputField::SetText(const std::string& text, bool notify) {
  if (text == m_Text) {
    m_Caret = m_Text.size();
    return;
  }
  m_Text = text;
  m_Caret = m_Text.size();
  if (notify) Changed();
}

void UIInputField::SetCaretPosition(size_t caret) {
  if (caret >= m_Text.size()) {
    m_Caret = m_Text.size();
    return;
  }
  // Back to the start of the character the offset falls in.
  m_Caret = Utf8Prev(m_Text, Utf8Next(m_Text, caret));
}

void UIInputField::Changed() { onValueChanged.Invoke(m_Text); }

bool UIInputField::TypeCharacter(char32_t c) {
  if (ReadOnly || c < 0x20 || c == 0x7F) return false;  // control characters are keys, not text
  if (CharacterLimit > 0 && Utf8Length(m_Text) >= CharacterLimit) return false;
  if (EditValidator) {
    // The validator works on copies, so a refusal leaves text and caret as they were. Its return
    // value is only compared with 0: what gets stored is the text it left behind, not the
    // character it returned.
    std::string text = m_Text;
    size_t caret = m_Caret;
    if (EditValidator(text, caret, c) == 0) return false;
    m_Text = std::move(text);
    m_Caret = 0;
    SetCaretPosition(caret);
  } else {
    if (Validator && !Validator(m_Text, c)) return false;
    std::string s = Utf8Encode(c);
    m_Text.insert(m_Caret, s);
    m_Caret += s.size();
  }
  Changed();
  return true;
}

void UIInputField::Backspace() {
  if (ReadOnly || m_Caret == 0) return;
  size_t from = Utf8Prev(m_Text, m_Caret);
  m_Text.erase(from, m_Caret - from);
  m_Caret = from;
  Changed();
}

void UIInputField::DeleteForward() {
  if (ReadOnly || m_Caret >= m_Text.size()) return;
  size_t to = Utf8Next(m_Text, m_Caret);
  m_Text.erase(m_Caret, to - m_Caret);
  Changed();
}

void UIInputField::OnFocus() {
  m_Focused = true;
  m_Caret = m_Text.size();
  onSelect.Invoke();
}

void UIInputField::OnFocusLost() {
  m_Focused = false;
  onEndEdit.Invoke(m_Text);
}

bool UIInputField::OnFocusedUpdate(Input& input) {
  // A listener may destroy this field while handling a change, so self is checked after each call
  // that can raise an event, before members are touched again.
  Ref self(this);
  for (char32_t c : Utf8Decode(input.TextThisFrame())) {
    TypeCharacter(c);
    if (!self.Get()) return false;
  }
  if (input.GetKeyDown(KeyCode::BACKSPACE)) Backspace();
  if (!self.Get()) return false;
  if (input.GetKeyDown(KeyCode::DELETE)) DeleteForward();
  if (!self.Get()) return false;
  if (input.GetKeyDown(KeyCode::LEFT_ARROW)) m_Caret = Utf8Prev(m_Text, m_Caret);
  if (input.GetKeyDown(KeyCode::RIGHT_ARROW)) m_Caret = Utf8Next(m_Text, m_Caret);
  if (input.GetKeyDown(KeyCode::HOME)) m_Caret = 0;
  if (input.GetKeyDown(KeyCode::END)) m_Caret = m_Text.size();
  bool enter = input.GetKeyDown(KeyCode::RETURN) || input.GetKeyDown(KeyCode::KEYPAD_ENTER);
  if (enter && SubmitKeepsFocus) {
    // A copy, because a listener that clears the field for the next line would otherwise change
    // the string it is reading.
    std::string text = m_Text;
    onSubmit.Invoke(text);
    return self.Get() && !input.GetKeyDown(KeyCode::ESCAPE);
  }
  return !(enter || input.GetKeyDown(KeyCode::ESCAPE));
}

}  // namespace tw
