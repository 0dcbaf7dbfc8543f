#pragma once
// The placing component of every fixture (shelves, racks, checkouts, the computer, plain pieces).
// The furniture placer moves the fixture it names; it is on (and counts overlaps) only while the
// fixture is being placed, and it is free only where nothing overlaps it and it stands on a
// surface whose tag it lists. Its floor marking shows the room the fixture needs; fixtures that
// subscribe show theirs whenever anything is being moved, so the player sees what to keep clear.
#include <string>
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"
#include "game/core/PlacingMode.h"

namespace tw {
class Collider;
class FieldReader;
}  // namespace tw

namespace tillwick {

class FurniturePlacingMode : public IPlacingMode {
 public:
  // Added to the aimed point when it is not on an allowed surface (a fixture hanging in the air
  // in front of a wall reads as "not here").
  tw::Vec3 m_PositionOffset{};
  std::vector<std::string> m_PlacingTag{"Floor"};
  // Solid colliders, switched off while placing; every solid collider of the fixture when none
  // are authored.
  std::vector<tw::Collider*> m_PhysicalColliders;
  // The fixture the placer moves; this component's own object when not set.
  tw::GameObject* m_Furniture = nullptr;
  // The floor marking of the room the fixture needs.
  tw::GameObject* m_InteractionZoneCanvas = nullptr;
  // The placing trigger; the collider of the first PlacingTrigger below the fixture when not set.
  tw::Collider* m_PlacingCollider = nullptr;

  bool AvailablePosition() override;
  void TriggerEntered(tw::Collider* other) override;
  void TriggerLeft(tw::Collider* other) override;
  void PlacingMode(bool value, const HologramMaterial* hologram) override;

  bool PlacedOnCorrectSurface() const { return m_PlacedOnCorrectSurface; }
  void SetPlacedOnCorrectSurface(bool value);
  void ShowInteractionZone(bool show);
  void SetEnableInteractionZoneCanvas(bool show) { ShowInteractionZone(show); }
  // Shows the marking whenever anything is being moved (the dispatcher's
  // onStartedMovingFurniture); once per fixture, kept while it lives.
  void SubscribeToMovingFurnitureInteraction();

  tw::GameObject* Furniture() const { return m_Furniture ? m_Furniture : GetGameObject(); }
  const std::vector<tw::Handle<tw::Collider>>& AllColliders() const { return m_AllColliders; }

 protected:
  void Awake() override;

 private:
  bool OwnCollider(const tw::Collider* c) const;

  std::vector<tw::Handle<tw::Collider>> m_AllColliders;
  bool m_PlacedOnCorrectSurface = false;
  bool m_Subscribed = false;
};

void ReadFurniturePlacingModeFields(FurniturePlacingMode& mode, tw::FieldReader& f);

}  // namespace tillwick
