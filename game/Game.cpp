#include "game/Game.h"

#include "game/core/CoreComponents.h"
#include "game/StartOrder.h"
#include "game/computer/ComputerRegistration.h"
#include "game/days/DaysRegistration.h"
#include "game/player/PlayerRegistration.h"
#include "game/ui/UiRegistration.h"

namespace tillwick {

void RegisterGame() {
  RegisterStartOrder();
  RegisterCoreComponents();
  RegisterPlayerComponents();
  RegisterDaysComponents();
  RegisterComputerComponents();
  RegisterUiComponents();
}

}  // namespace tillwick
