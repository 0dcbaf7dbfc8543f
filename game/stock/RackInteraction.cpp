/*
 * Ties the shared mode for moving fixtures to storage racks by filling in its steps: which rack is
 * held, what happens when it is lifted or set down, and whether it may be packed.
 */
#include "game/stock/RackInteraction.h"

#include "game/player/InteractionWarningType.h"
#include "game/player/WarningSystem.h"
#include "game/stock/Rack.h"
#include "game/stock/RackManager.h"

namespace tillwick {

void RackInteraction::Awake() { Type = InteractactableType::RACK; }

void RackInteraction::SetInteractable(IInteractable* interactable) {
  Interaction::SetInteractable(interactable);
  // Anything that is not a rack leaves the handle empty; the placing mode is then null and the
  // furniture id -1.
  m_Rack = tw::Handle<Rack>::InWorld(dynamic_cast<Rack*>(interactable));
}

tw::Component* RackInteraction::Fixture() const { return m_Rack.Get(); }

FurniturePlacingMode* RackInteraction::PlacingModeOf() const {
  Rack* rack = m_Rack.Get();
  return rack ? rack->PlacingMode() : nullptr;
}

int RackInteraction::FixtureFurnitureID() const { return m_Rack.Get() ? m_Rack.Get()->ID() : -1; }

void RackInteraction::OnStartedMoving() { m_Rack.Get()->StartPlacingMode(); }

void RackInteraction::OnPlaced() {
  Rack* rack = m_Rack.Get();
  // AddRack lists the rack's record and Place then writes the new pose into that same record.
  if (RackManager* manager = RackManager::Instance()) manager->AddRack(rack);
  rack->Place();
}

bool RackInteraction::MayPack() {
  if (!m_Rack.Get()->HasBox()) return true;
  if (WarningSystem* warnings = WarningSystem::Instance())
    warnings->RaiseInteractionWarning(InteractionWarningType::DISPLAY_HAS_PRODUCT);
  return false;
}

void RackInteraction::OnPacked() {
  Rack* rack = m_Rack.Get();
  rack->BoxUp();
  rack->Despawn();
}

}  // namespace tillwick
