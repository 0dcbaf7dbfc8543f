#pragma once
// The base of the player-side modes (carrying a box, operating a checkout, ...): one component
// each on the player, switched on by the dispatcher with the object to work with, and ended by
// itself through PlayerInteraction::InteractionEnd. A mode subscribes to the dispatcher's
// events while it is on.
#include "engine/runtime/GameObject.h"
#include "game/player/Interactable.h"

namespace tillwick {

class Interaction : public tw::Component {
 public:
  InteractactableType Type = InteractactableType::ONCE;

  virtual IInteractable* Interactable() const { return m_Interactable; }
  // Setting the object starts the mode; modes cast it to their own object type.
  virtual void SetInteractable(IInteractable* interactable) { m_Interactable = interactable; }
  virtual bool Enable() const { return Enabled(); }
  virtual void SetEnable(bool enable) { SetEnabled(enable); }

 protected:
  IInteractable* m_Interactable = nullptr;
};

}  // namespace tillwick
