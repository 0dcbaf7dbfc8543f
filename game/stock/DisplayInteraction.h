#pragma once
// The player's mode for moving a display. While it moves its slots are out of the registry, so
// nobody shops from or restocks a shelf in the air; a stocked display is never packed.
#include "engine/runtime/Handle.h"
#include "game/furniture/FixtureMovingInteraction.h"

namespace tillwick {

class Display;

class DisplayInteraction : public FixtureMovingInteraction {
 public:
  void SetInteractable(IInteractable* interactable) override;
  Display* CurrentDisplay() const { return m_Display.Get(); }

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
  tw::Handle<Display> m_Display;
};

}  // namespace tillwick
