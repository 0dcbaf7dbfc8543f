/*
 * Listens to one input field's end-of-edit event and replaces the text by a parse-then-format
 * round trip, unhooking itself on destruction if the field still exists.
 */
#include "game/pricing/MoneyInputRestrictor.h"

#include "engine/ui/UIInputField.h"
#include "game/core/Extensions.h"

namespace tillwick {

MoneyInputRestrictor::MoneyInputRestrictor(tw::UIInputField* field) : m_InputField(field) {
  if (field) field->onEndEdit.Add(this, &MoneyInputRestrictor::OnEndEdit);
}

MoneyInputRestrictor::~MoneyInputRestrictor() {
  if (tw::UIInputField* field = InputField()) field->onEndEdit.RemoveAll(this);
}

// The downcast holds because the constructor alone sets the reference, and it takes a
// UIInputField.
tw::UIInputField* MoneyInputRestrictor::InputField() const { return static_cast<tw::UIInputField*>(m_InputField.Get()); }

void MoneyInputRestrictor::OnEndEdit(const std::string& text) {
  tw::UIInputField* field = InputField();
  float value = 0;
  if (!field || !Extensions::TryParseMoney(text, value)) return;
  field->SetText(Extensions::ToMoneyText(value, field->FontSize), false);
}

}  // namespace tillwick
