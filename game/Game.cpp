#include "game/Game.h"

#include "engine/console/CommandRegistry.h"
#include "game/core/CoreCommands.h"
#include "game/core/CoreComponents.h"
#include "game/StartOrder.h"
#include "game/days/DaysCommands.h"
#include "game/days/DaysRegistration.h"
#include "game/player/PlayerCommands.h"
#include "game/player/PlayerRegistration.h"
#include "game/ui/UiCommands.h"
#include "game/ui/UiRegistration.h"

namespace tillwick {

void RegisterGame() {
  RegisterStartOrder();
  RegisterCoreComponents();
  RegisterPlayerComponents();
  RegisterDaysComponents();
  RegisterUiComponents();
  RegisterGameCommands(tw::CommandRegistry::Get());
}

void RegisterGameCommands(tw::CommandRegistry& registry) {
  // The day and the store first: what a report is usually read for.
  RegisterDaysCommands(registry);
  RegisterCoreCommands(registry);
  RegisterUiCommands(registry);
  RegisterPlayerCommands(registry);
}

}  // namespace tillwick
