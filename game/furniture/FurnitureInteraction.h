#pragma once
// The player's mode for moving a plain piece of furniture. While it moves its record is out of the
// registry, so a save taken then does not keep a half-moved piece.
#include "engine/runtime/Handle.h"
#include "game/furniture/FixtureMovingInteraction.h"

namespace tillwick {

class Furniture;

class FurnitureInteraction : public FixtureMovingInteraction {
 public:
  void SetInteractable(IInteractable* interactable) override;
  Furniture* CurrentFurniture() const { return m_Furniture.Get(); }

 protected:
  void Awake() override;
  tw::Component* Fixture() const override;
  FurniturePlacingMode* PlacingModeOf() const override;
  int FixtureFurnitureID() const override;
  void OnStartedMoving() override;
  void OnPlaced() override;
  void OnPacked() override;

 private:
  tw::Handle<Furniture> m_Furniture;
};

}  // namespace tillwick
