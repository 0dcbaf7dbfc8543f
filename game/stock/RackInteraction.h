#pragma once
// The player's mode for moving a storage rack. While it moves its slots are out of the registry
// and its boxes do not collide, so no restocker works a rack in the air; a rack holding any box
// (empty ones too) is never packed, or the boxes would leave the store with it.
#include "engine/runtime/Handle.h"
#include "game/furniture/FixtureMovingInteraction.h"

namespace tillwick {

class Rack;

class RackInteraction : public FixtureMovingInteraction {
 public:
  void SetInteractable(IInteractable* interactable) override;
  Rack* CurrentRack() const { return m_Rack.Get(); }

 protected:
  void Awake() override;
  tw::Component* Fixture() const override;
  FurniturePlacingMode* PlacingModeOf() const override;
  int FixtureFurnitureID() const override;
  void OnStartedMoving() override;
  void OnPlaced() override;
  bool MayPack() override;
  void OnPacked() override;

 private:
  tw::Handle<Rack> m_Rack;
};

}  // namespace tillwick
