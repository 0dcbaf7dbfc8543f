#pragma once
// The player's mode while the price panel is open: walking and looking are off (the panel's
// doing), and the player's cancel closes the panel and ends the mode. The price tag the panel was
// opened from is the mode's object; opened from the console there is none.
#include "game/core/Interaction.h"

namespace tillwick {

class PricingInteraction : public Interaction {
 public:
  // The price tag being priced (weak: it reads as none once the tag is gone).
  IInteractable* Interactable() const override { return m_PriceTag.Get(); }
  void SetInteractable(IInteractable* priceTag) override;

  // Hides the panel, gives the controls back and ends the mode.
  void ClosePricingMenu();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void OnCancel();

  tw::Handle<IInteractable> m_PriceTag;
};

}  // namespace tillwick
