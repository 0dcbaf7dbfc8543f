/*
 * Fills in the hooks of the shared fixture-moving mode by forwarding them to the display last
 * handed to SetInteractable. That call has to come first: the start, place and pack hooks use the
 * display without a null test, while the queries accept its absence and answer null or -1.
 */
#include "game/stock/DisplayInteraction.h"

#include "game/furniture/FurniturePlacingMode.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"

namespace tillwick {

void DisplayInteraction::Awake() { Type = InteractactableType::DISPLAY; }

void DisplayInteraction::SetInteractable(IInteractable* interactable) {
  Interaction::SetInteractable(interactable);
  m_Display = tw::Handle<Display>::InWorld(dynamic_cast<Display*>(interactable));
}

tw::Component* DisplayInteraction::Fixture() const { return m_Display.Get(); }

FurniturePlacingMode* DisplayInteraction::PlacingModeOf() const {
  Display* display = m_Display.Get();
  return display ? display->GetGameObject()->GetComponent<FurniturePlacingMode>() : nullptr;
}

int DisplayInteraction::FixtureFurnitureID() const { return m_Display.Get() ? m_Display.Get()->ID() : -1; }

void DisplayInteraction::OnStartedMoving() { m_Display.Get()->StartPlacingMode(); }

void DisplayInteraction::OnPlaced() {
  Display* display = m_Display.Get();
  // The record takes the new pose here, before AddDisplay puts it in the saved list.
  display->Place();
  // A display fresh out of its box joins the store here; a moved one is already listed.
  if (DisplayManager* manager = DisplayManager::Instance()) manager->AddDisplay(display);
}

// A yes packs nothing yet; OnPacked does that.
bool DisplayInteraction::MayPack() {
  Display* display = m_Display.Get();
  if (!display->HasProduct()) return true;
  display->BoxUp();  // refuses with the warning
  return false;
}

void DisplayInteraction::OnPacked() { m_Display.Get()->BoxUp(); }

}  // namespace tillwick
