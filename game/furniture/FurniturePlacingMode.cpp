// The fixture's placing component: what counts as an overlap, the surface rule and the marking.
#include "game/furniture/FurniturePlacingMode.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerInteraction.h"

namespace tillwick {

// The placing collider must be settled first, since the list of own colliders leaves it out by
// comparing against it. That list later tells overlaps with the fixture itself from real ones,
// while m_PhysicalColliders is what the placer switches off.
void FurniturePlacingMode::Awake() {
  IPlacingMode::Awake();
  furniturePlacingMode = true;
  tw::GameObject* fixture = Furniture();
  if (!m_PlacingCollider)
    if (auto* trigger = fixture->GetComponentInChildren<PlacingTrigger>(true))
      m_PlacingCollider = trigger->GetGameObject()->GetComponent<tw::Collider>();
  m_AllColliders.clear();
  for (tw::Collider* c : fixture->GetComponentsInChildren<tw::Collider>(true))
    if (c != m_PlacingCollider) m_AllColliders.emplace_back(c);
  if (m_PhysicalColliders.empty())
    for (tw::Collider* c : fixture->GetComponentsInChildren<tw::Collider>(true))
      if (!c->IsTrigger) m_PhysicalColliders.push_back(c);
  // Off until the placer takes it: a standing fixture counts nothing, and its trigger costs no
  // overlap tests while it stands.
  if (m_PlacingCollider) m_PlacingCollider->SetEnabled(false);
  SetEnabled(false);
}

bool FurniturePlacingMode::OwnCollider(const tw::Collider* c) const {
  return std::any_of(m_AllColliders.begin(), m_AllColliders.end(), [c](const auto& h) { return h.Get() == c; });
}

// Own colliders are dropped, or the fixture would block its own placing.
void FurniturePlacingMode::TriggerEntered(tw::Collider* other) {
  if (!InPlacingMode() || OwnCollider(other)) return;
  IPlacingMode::TriggerEntered(other);
}

// Has no check for placing mode, unlike TriggerEntered, so a collider that leaves after placing
// has ended still reaches the base class.
void FurniturePlacingMode::TriggerLeft(tw::Collider* other) {
  if (OwnCollider(other)) return;
  IPlacingMode::TriggerLeft(other);
}

bool FurniturePlacingMode::AvailablePosition() { return IPlacingMode::AvailablePosition() && m_PlacedOnCorrectSurface; }

// The placer calls this at the end of each step that had a camera and a physics world. The value
// is kept here for AvailablePosition and also passed to the base class.
void FurniturePlacingMode::SetPlacedOnCorrectSurface(bool value) {
  m_PlacedOnCorrectSurface = value;
  SetOverrideAvailability(value);
}

// The trigger is switched last because TriggerEntered discards whatever arrives while
// InPlacingMode is false.
void FurniturePlacingMode::PlacingMode(bool value, const HologramMaterial* hologram) {
  SetEnabled(value);
  IPlacingMode::PlacingMode(value, hologram);
  // Switched on as placing begins, so what overlaps it already is reported anew.
  if (m_PlacingCollider) m_PlacingCollider->SetEnabled(value);
}

void FurniturePlacingMode::ShowInteractionZone(bool show) {
  if (m_InteractionZoneCanvas) m_InteractionZoneCanvas->SetActive(show);
}

void FurniturePlacingMode::SubscribeToMovingFurnitureInteraction() {
  if (m_Subscribed) return;
  PlayerInteraction* p = PlayerInteraction::Instance();
  if (!p) return;
  // Set only once a PlayerInteraction was found, so a call made too early can be repeated, while
  // later calls do not add the handler twice.
  m_Subscribed = true;
  p->onStartedMovingFurniture.Add(this, &FurniturePlacingMode::ShowInteractionZone);
}

void ReadFurniturePlacingModeFields(FurniturePlacingMode& c, tw::FieldReader& f) {
  ReadPlacingModeFields(c, f);
  f.Read("m_PositionOffset", c.m_PositionOffset);
  f.Read("m_PlacingTag", c.m_PlacingTag);
  std::vector<tw::GameObject*> solids;
  f.Read("m_PhysicalColliders", solids);
  // Content names objects, not colliders, so each object contributes all its solid ones. If this
  // adds none, Awake collects them from the whole fixture.
  for (tw::GameObject* o : solids)
    for (tw::Collider* col : o->GetComponents<tw::Collider>())
      if (!col->IsTrigger) c.m_PhysicalColliders.push_back(col);
  f.Read("m_Furniture", c.m_Furniture);
  f.Read("m_InteractionZoneCanvas", c.m_InteractionZoneCanvas);
  tw::GameObject* trigger = nullptr;
  f.Read("m_PlacingCollider", trigger);
  if (trigger) {
    c.m_PlacingCollider = trigger->GetComponent<tw::Collider>();
    // A named object without a collider is reported as a content error; with no object named,
    // Awake searches for a PlacingTrigger instead.
    if (!c.m_PlacingCollider) f.Fail("m_PlacingCollider", "refers to an object without a collider");
  }
}

}  // namespace tillwick
