#pragma once
// The store's light switch: toggles the ceiling lights, clicks, and flips its lever.
#include <string>

#include "engine/runtime/GameObject.h"
#include "game/player/Interactable.h"

namespace tw {
class Animator;
class FieldReader;
}  // namespace tw

namespace tillwick {

class LightSwitch : public tw::Component, public IInteractable {
 public:
  void Configure(tw::FieldReader& fields);

  InteractactableType Type() const override { return InteractactableType::LIGHT_SWITCH; }
  bool ContinousInteraction() const override { return false; }
  InteractionType GetInteractionType() const override { return InteractionType::INSTANT; }
  std::string InstantInteractionHint() const override;
  std::string HoldingInteractionHint() const override { return ""; }
  std::string SecondInteractionHint() const override { return ""; }
  bool InstantInteract() override;
  bool HoldingInteract() override { return false; }
  bool CustomInteract() override { return false; }

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  std::string m_SwitchSound = "LightSwitch";
  tw::Animator* m_Animator = nullptr;
};

}  // namespace tillwick
