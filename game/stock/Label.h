#pragma once
// The label on a display slot's front or a rack slot's lip: the product's printed label as its
// icon and the number of units on the slot (in all its boxes, on a rack). It is shown exactly
// while its object is active. Using it clears the slot's label, which only a slot without units
// allows.
#include <string>

#include "engine/runtime/GameObject.h"
#include "game/core/Interactable.h"

namespace tw {
class FieldReader;
class ShapeRenderer;
class WorldText;
}  // namespace tw

namespace tillwick {

class DisplaySlot;
class RackSlot;

class Label : public tw::Component, public IInteractable {
 public:
  void Configure(tw::FieldReader& fields);

  // The icon's face (it wears the product's printed label), the icon's object, the count text.
  tw::ShapeRenderer* m_ProductIconImage = nullptr;
  tw::GameObject* m_IconCanvas = nullptr;
  tw::WorldText* m_ProductCount = nullptr;

  InteractactableType Type() const override { return InteractactableType::ONCE; }
  bool ContinousInteraction() const override { return false; }
  InteractionType GetInteractionType() const override { return InteractionType::INSTANT; }
  std::string InstantInteractionHint() const override { return "Clear Label"; }
  bool InstantInteract() override;

  // Shown or hidden: the label object's own active state.
  bool IsShown() const;
  void SetShown(bool shown);
  // The count as plain decimal text.
  void SetProductCount(int count);
  void DisplaySetup(DisplaySlot* slot);
  void RackSetup(tillwick::RackSlot* slot);
  void DisableTag();
  // The product's printed label on the icon.
  void SetProductIcon(int productID);
  void ClearLabel();

  DisplaySlot* Slot() const { return m_DisplaySlot; }
  tillwick::RackSlot* RackSlot() const { return m_RackSlot; }
  const std::string& CountText() const;

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  DisplaySlot* m_DisplaySlot = nullptr;
  tillwick::RackSlot* m_RackSlot = nullptr;
};

}  // namespace tillwick
