// The three use tests of the interaction contract (which uses an InteractionType offers).
#include "game/core/Extensions.h"
#include "game/core/Interactable.h"

namespace tillwick {

bool Extensions::HasInstantInteraction(InteractionType t) {
  return t == InteractionType::INSTANT || t == InteractionType::BOTH || t == InteractionType::ALL;
}
bool Extensions::HasHoldingInteraction(InteractionType t) {
  return t == InteractionType::HOLD || t == InteractionType::BOTH || t == InteractionType::ALL;
}
bool Extensions::HasCustomInteraction(InteractionType t) {
  return t == InteractionType::SECONDARY || t == InteractionType::ALL;
}

}  // namespace tillwick
