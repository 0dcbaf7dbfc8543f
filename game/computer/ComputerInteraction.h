#pragma once
// The player's mode at the computer: while it is on, cancel leaves the desktop (unless the
// computer is being carried), and use and rotate go to carrying it. One live instance, reachable
// as Instance(); a second one switches itself off when it wakes and never takes the computer.
// Other screens listen to onComputerInteractionStopped to play their effects once the player is
// back in the store, and to onDestroyed to let go of it.
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Handle.h"
#include "game/core/Interaction.h"

namespace tillwick {

class Computer;

class ComputerInteraction : public Interaction {
 public:
  static ComputerInteraction* Instance() { return s_Instance; }

  // Raised whenever the mode goes off: the desktop was left or the computer was put down.
  tw::Event<> onComputerInteractionStopped;
  // Raised once, before Instance is cleared.
  tw::Event<> onDestroyed;

  // Where the hints go while seated (a UI path on the desktop).
  std::string m_HintDock = "Desktop/ShopPanel/SideBar/HintDock";

  void SetInteractable(IInteractable* interactable) override;
  Computer* CurrentComputer() const { return m_Computer.Get(); }

  bool PlacingMode() const { return m_PlacingMode; }
  // A new value shows the mode's hints for it and tells the furniture's placing modes; the same
  // value again does nothing.
  void SetPlacingMode(bool placing);

  // Leaves the desktop: screen hidden, controls back, the mode ended (cancel, the Back button).
  void Leave();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  void OnCancel();
  void OnUse(bool pressed);
  void OnRotate(bool clockvise);
  void ShowDefaultHint();

  static inline ComputerInteraction* s_Instance = nullptr;
  tw::Handle<Computer> m_Computer;
  bool m_PlacingMode = false;
  bool m_Duplicate = false;
};

}  // namespace tillwick
