#pragma once
// A pressable element that tells a single click from a double click.
#include "engine/runtime/Event.h"
#include "engine/ui/UIElement.h"

namespace tillwick {

class ButtonHandler : public tw::UIElement {
 public:
  explicit ButtonHandler(std::string name = {}) : UIElement(std::move(name)) { RaycastTarget = true; }

  tw::Event<> onClick;
  tw::Event<> onDoubleClick;

 protected:
  bool HandlesPress() const override { return true; }
  void OnClick(const tw::UIPointerEvent& e) override;
};

}  // namespace tillwick
