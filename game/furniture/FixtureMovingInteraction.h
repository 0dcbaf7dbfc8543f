#pragma once
// The player's mode for moving a fixture, whatever its kind: the placer holds it as a hologram
// while the player walks; use puts it down where it fits, rotate turns it, close (U) packs it into
// its furniture box and puts the box in the hands. Each kind says how it leaves its registry while
// it moves and how it rejoins it once placed.
#include "engine/runtime/GameObject.h"
#include "game/core/Interaction.h"

namespace tillwick {

class FurniturePlacingMode;

class FixtureMovingInteraction : public Interaction {
 public:
  bool Moving() const { return m_Moving; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

  // The fixture being moved, and the component that places it; null when there is none.
  virtual tw::Component* Fixture() const = 0;
  virtual FurniturePlacingMode* PlacingModeOf() const = 0;
  virtual int FixtureFurnitureID() const = 0;
  virtual void OnStartedMoving() {}
  // Put down where it fits: back into its registry.
  virtual void OnPlaced() {}
  // False refuses packing (the fixture says why) and placing goes on.
  virtual bool MayPack() { return true; }
  // Its box is in the hands: the fixture goes.
  virtual void OnPacked() = 0;
  void End();

 private:
  void OnUse(bool pressed);
  void OnRotate(bool clockvise);
  void OnClose();

  bool m_Moving = false;
};

}  // namespace tillwick
