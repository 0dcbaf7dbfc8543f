#include "game/pricing/PricingInteraction.h"

#include "engine/input/Input.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerInteraction.h"
#include "game/pricing/SettingPriceCanvas.h"

namespace tillwick {

void PricingInteraction::Awake() { Type = InteractactableType::PRICING; }

void PricingInteraction::SetInteractable(IInteractable* priceTag) {
  Interaction::SetInteractable(priceTag);
  m_PriceTag = tw::Handle<IInteractable>::InWorld(priceTag);
}

void PricingInteraction::OnEnable() {
  // After the pause menu's handler (subscribed at start-up): it sees the player in a mode and
  // leaves this Escape to the panel.
  if (PlayerInteraction* p = PlayerInteraction::Instance()) p->onCancel.Add(this, &PricingInteraction::OnCancel);
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance()) hints->AddHint("Cancel", "Close");
}

void PricingInteraction::OnDisable() {
  if (PlayerInteraction* p = PlayerInteraction::Instance()) p->onCancel.RemoveAll(this);
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance()) hints->Clear();
  m_PriceTag.Reset();
}

void PricingInteraction::OnCancel() {
  // An Escape that ends typing in the price field is the field's (the dispatcher holds its keys
  // while a field has the keyboard anyway).
  if (tw::Input* input = tw::Input::Current(); input && input->TextFocused()) return;
  ClosePricingMenu();
}

void PricingInteraction::ClosePricingMenu() {
  if (SettingPriceCanvas* panel = SettingPriceCanvas::Instance()) panel->SetEnable(false);
  if (PlayerInteraction* p = PlayerInteraction::Instance())
    p->InteractionEnd(this);
  else
    SetEnable(false);
}

}  // namespace tillwick
