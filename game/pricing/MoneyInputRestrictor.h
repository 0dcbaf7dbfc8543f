#pragma once
// Keeps a money field in the money format: when an edit ends, the typed text becomes the money
// text of its value ("2,5" shows "$2.50", cents smaller) at the field's font size. A text that is
// not a number is left for the field's owner to deal with, never shown as "$0.00".
#include "engine/ui/UIElement.h"

namespace tw {
class UIInputField;
}

namespace tillwick {

class MoneyInputRestrictor {
 public:
  // Hooks the field's end of edit; a null field does nothing.
  explicit MoneyInputRestrictor(tw::UIInputField* field);
  ~MoneyInputRestrictor();
  MoneyInputRestrictor(const MoneyInputRestrictor&) = delete;
  MoneyInputRestrictor& operator=(const MoneyInputRestrictor&) = delete;

  tw::UIInputField* InputField() const;

 private:
  void OnEndEdit(const std::string& text);
  tw::UIElement::Ref m_InputField;
};

}  // namespace tillwick
