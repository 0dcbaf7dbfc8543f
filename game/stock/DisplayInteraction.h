#pragma once
// The player's mode for moving a display: the placer holds it as a hologram while the player
// walks; use puts it down where it fits, rotate turns it, close (U) packs an empty display into
// its furniture box and puts the box in the hands. While it moves its slots are out of the
// registry, so nobody shops from or restocks a shelf in the air.
#include "engine/runtime/Handle.h"
#include "game/core/Interaction.h"

namespace tillwick {

class Display;

class DisplayInteraction : public Interaction {
 public:
  void SetInteractable(IInteractable* interactable) override;
  Display* CurrentDisplay() const { return m_Display.Get(); }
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

  tw::Handle<Display> m_Display;
  bool m_Moving = false;
};

}  // namespace tillwick
