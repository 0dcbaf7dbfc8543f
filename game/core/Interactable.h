#pragma once
// The interaction contract: everything the player can use in the world implements IInteractable.
// It lives with the other shared contracts so that any subsystem can offer an object to the
// player without reaching into the player's folder.
#include <string>

#include "game/core/Extensions.h"  // HasInstantInteraction, HasHoldingInteraction, HasCustomInteraction

namespace tillwick {

enum class InteractactableType {
  BOX = 0,
  MOP = 1,
  ORDER_BASKET = 2,
  CHECKOUT = 3,
  FURNITURE = 4,
  ONCE = 5,
  PRICING = 6,
  COMPUTER = 7,
  LIGHT_SWITCH = 8,
  FURNITURE_BOX = 9,
  DOOR = 10,
  STORE_STATUS = 11,
  DISPLAY = 12,
  SLOT = 13,
  RACK = 14,
};

enum class InteractionType { INSTANT = 0, HOLD = 1, BOTH = 2, SECONDARY = 3, ALL = 4 };

// Members in slot order. Implemented by components (a box, a shelf, the store sign, ...); the
// dispatcher finds them on the collider's object or its parents with dynamic_cast, and holds them
// through weak handles, so an implementation must be a component.
//
// Every answer but the type has a default (an instant use that does nothing, no hints), so an
// object overrides only what it does. The type has none: it picks the mode a use enters.
class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual InteractactableType Type() const = 0;
  // True clears the hints before the object is used.
  virtual bool ContinousInteraction() const { return false; }
  virtual InteractionType GetInteractionType() const { return InteractionType::INSTANT; }
  virtual std::string InstantInteractionHint() const { return ""; }
  virtual std::string HoldingInteractionHint() const { return ""; }
  virtual std::string SecondInteractionHint() const { return ""; }
  // Each returns true when the player enters a continuing mode.
  virtual bool InstantInteract() { return false; }
  virtual bool HoldingInteract() { return false; }
  virtual bool CustomInteract() { return false; }
  // A product box answers true while it sits on a rack; the dispatcher then works with the rack
  // slot it is parented to.
  virtual bool IsRacked() const { return false; }
};

}  // namespace tillwick
