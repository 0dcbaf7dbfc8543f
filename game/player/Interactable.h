#pragma once
// The interaction contract: everything the player can use in the world implements IInteractable.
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
// dispatcher finds them on the collider's object or its parents with dynamic_cast.
class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual InteractactableType Type() const = 0;
  virtual bool ContinousInteraction() const = 0;
  virtual InteractionType GetInteractionType() const = 0;
  virtual std::string InstantInteractionHint() const = 0;
  virtual std::string HoldingInteractionHint() const = 0;
  virtual std::string SecondInteractionHint() const = 0;
  // Each returns true when the player enters a continuing mode.
  virtual bool InstantInteract() = 0;
  virtual bool HoldingInteract() = 0;
  virtual bool CustomInteract() = 0;
  // A product box answers true while it sits on a rack; the dispatcher then works with the rack
  // slot it is parented to.
  virtual bool IsRacked() const { return false; }
};


}  // namespace tillwick
