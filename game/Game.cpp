#include "game/Game.h"

#include "game/core/CoreComponents.h"
#include "game/core/StartOrder.h"
#include "game/days/DaysRegistration.h"
#include "game/player/PlayerRegistration.h"
#include "game/street/StreetRegistration.h"
#include "game/ui/UiRegistration.h"

namespace tillwick {

void RegisterGame() {
  RegisterStartOrder();
  RegisterCoreComponents();
  RegisterPlayerComponents();
  RegisterDaysComponents();
  RegisterUiComponents();
  RegisterStreetComponents();
}

}  // namespace tillwick
