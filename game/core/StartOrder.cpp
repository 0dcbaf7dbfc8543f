#include "game/core/StartOrder.h"

#include "engine/runtime/ExecutionOrder.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/player/InputActions.h"
#include "game/player/PlayerHUD.h"

namespace tillwick {

void RegisterStartOrder() {
  // The save game loads while it wakes, before anything reads a container.
  tw::ExecutionOrder::Set<SaveManager>(-1000);
  // The registry is filled before anyone looks a definition up.
  tw::ExecutionOrder::Set<IDManager>(-900);
  tw::ExecutionOrder::Set<MoneyManager>(-800);
  // The player's screen exists before the hint, warning and outline managers look for it, and
  // this frame's input is sampled before anything reads it.
  tw::ExecutionOrder::Set<PlayerHUD>(-700);
  tw::ExecutionOrder::Set<InputActions>(-600);
}

}  // namespace tillwick
