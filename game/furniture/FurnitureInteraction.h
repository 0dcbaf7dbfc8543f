#pragma once
// The player's mode for moving a plain piece of furniture: the placer holds it as a hologram
// while the player walks; use puts it down where it fits, rotate turns it, close (U) packs it into
// its furniture box and puts the box in the hands. While it moves
// its record is out of the registry, so a save taken then does not keep a half-moved piece.
#include "engine/runtime/Handle.h"
#include "game/core/Interaction.h"

namespace tillwick {

class Furniture;

class FurnitureInteraction : public Interaction {
 public:
  void SetInteractable(IInteractable* interactable) override;
  Furniture* CurrentFurniture() const { return m_Furniture.Get(); }
  bool Moving() const { return m_Moving; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void OnUse(bool pressed);
  void OnRotate(bool clockvise);
  void OnClose();
  void End();

  tw::Handle<Furniture> m_Furniture;
  bool m_Moving = false;
};

}  // namespace tillwick
