#include "game/Game.h"

#include "game/core/CoreComponents.h"
#include "game/core/StartOrder.h"

namespace tillwick {

void RegisterGame() {
  RegisterStartOrder();
  RegisterCoreComponents();
}

}  // namespace tillwick
