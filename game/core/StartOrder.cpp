#include "game/core/StartOrder.h"

#include "engine/runtime/ExecutionOrder.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"

namespace tillwick {

void RegisterStartOrder() {
  // The save game loads while it wakes, before anything reads a container.
  tw::ExecutionOrder::Set<SaveManager>(-1000);
  // The registry is filled before anyone looks a definition up.
  tw::ExecutionOrder::Set<IDManager>(-900);
  tw::ExecutionOrder::Set<MoneyManager>(-800);
}

}  // namespace tillwick
