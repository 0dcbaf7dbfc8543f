/*
 * Supplies the plain-furniture steps of the shared moving mode: which piece is held, and what
 * happens to its record as it starts moving, is placed or is packed.
 */
#include "game/furniture/FurnitureInteraction.h"

#include "game/furniture/Furniture.h"
#include "game/furniture/FurnitureManager.h"

namespace tillwick {

void FurnitureInteraction::Awake() { Type = InteractactableType::FURNITURE; }

void FurnitureInteraction::SetInteractable(IInteractable* interactable) {
  Interaction::SetInteractable(interactable);
  // Anything that is not a Furniture leaves the handle empty, and the getters below then answer
  // null or -1.
  m_Furniture = tw::Handle<Furniture>::InWorld(dynamic_cast<Furniture*>(interactable));
}

tw::Component* FurnitureInteraction::Fixture() const { return m_Furniture.Get(); }

FurniturePlacingMode* FurnitureInteraction::PlacingModeOf() const {
  Furniture* furniture = m_Furniture.Get();
  return furniture ? furniture->m_PlacingMode : nullptr;
}

int FurnitureInteraction::FixtureFurnitureID() const { return m_Furniture.Get() ? m_Furniture.Get()->ID : -1; }

void FurnitureInteraction::OnStartedMoving() {
  if (FurnitureManager* manager = FurnitureManager::Instance()) manager->RemoveFurniture(m_Furniture.Get()->Data());
}

void FurnitureInteraction::OnPlaced() {
  if (FurnitureManager* manager = FurnitureManager::Instance()) manager->AddFurniture(m_Furniture.Get()->Data());
}

// The registry is not touched here; taking the record out is the job of OnStartedMoving.
void FurnitureInteraction::OnPacked() { m_Furniture.Get()->Despawn(); }

}  // namespace tillwick
