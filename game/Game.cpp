#include "game/Game.h"

#include "game/core/CoreComponents.h"
#include "game/core/StartOrder.h"
#include "game/days/DaysRegistration.h"
#include "game/player/PlayerRegistration.h"

namespace tillwick {

void RegisterGame() {
  RegisterStartOrder();
  RegisterCoreComponents();
  RegisterPlayerComponents();
  RegisterDaysComponents();
}

}  // namespace tillwick
