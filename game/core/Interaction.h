#pragma once
// The base of the player-side modes (carrying a box, operating a checkout, ...): one component
// each on the player, switched on by the dispatcher with the object to work with, and ended by
// itself through PlayerInteraction::InteractionEnd. A mode subscribes to the dispatcher's
// events while it is on.
//
// The object is held through a weak handle that ends when the object is destroyed or returned to
// a pool: a binned box or a customer gone back to the street reads as none, never as a pointer
// into an object that has moved on.
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"
#include "game/core/Interactable.h"

namespace tillwick {

class Interaction : public tw::Component {
 public:
  InteractactableType Type = InteractactableType::ONCE;

  virtual IInteractable* Interactable() const { return m_Interactable.Get(); }
  // Setting the object starts the mode; modes cast it to their own object type.
  virtual void SetInteractable(IInteractable* interactable) {
    m_Interactable = tw::Handle<IInteractable>::InWorld(interactable);
  }
  virtual bool Enable() const { return Enabled(); }
  virtual void SetEnable(bool enable) { SetEnabled(enable); }

 protected:
  tw::Handle<IInteractable> m_Interactable;
};

}  // namespace tillwick
