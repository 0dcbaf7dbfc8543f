#pragma once
// The price tag on a display slot's front: the slot's selling price as money text, or "$-" while
// the player has set no price for the product. It is shown exactly while its object is active.
// Using it opens the price panel for the slot's product and puts the player in the pricing mode.
#include <string>

#include "engine/runtime/GameObject.h"
#include "game/core/Interactable.h"

namespace tw {
class FieldReader;
class WorldText;
}  // namespace tw

namespace tillwick {

class DisplaySlot;

class PriceTag : public tw::Component, public IInteractable {
 public:
  static constexpr const char* kNoPrice = "$-";

  void Configure(tw::FieldReader& fields);

  tw::WorldText* m_PriceText = nullptr;

  InteractactableType Type() const override { return InteractactableType::PRICING; }
  bool ContinousInteraction() const override { return true; }
  InteractionType GetInteractionType() const override { return InteractionType::INSTANT; }
  std::string InstantInteractionHint() const override { return "Set Price"; }
  // Opens the price panel for the slot's product; a tag whose slot holds no product refuses.
  bool InstantInteract() override;

  // Remembers the slot and shows the tag: the slot's price when the player has priced its
  // product, else "$-".
  void EnableTag(DisplaySlot* slot);
  // The money text of the price at the text's own font size.
  void SetPrice(float price);
  void DisableTag();
  // Shown or hidden: the tag object's own active state.
  bool IsShown() const;

  DisplaySlot* Slot() const { return m_DisplaySlot; }
  const std::string& Text() const;

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  DisplaySlot* m_DisplaySlot = nullptr;
};

}  // namespace tillwick
