#pragma once
// The store's light switch: toggles the ceiling lights, clicks, and flips its lever.
#include <string>

#include "engine/runtime/GameObject.h"
#include "game/core/Interactable.h"

namespace tw {
class Animator;
class FieldReader;
}  // namespace tw

namespace tillwick {

class LightSwitch : public tw::Component, public IInteractable {
 public:
  void Configure(tw::FieldReader& fields);

  // An instant use, not continuing.
  InteractactableType Type() const override { return InteractactableType::LIGHT_SWITCH; }
  std::string InstantInteractionHint() const override;
  bool InstantInteract() override;

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  tw::Animator* m_Animator = nullptr;
};

}  // namespace tillwick
