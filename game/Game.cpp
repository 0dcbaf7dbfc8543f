/*
 * Gathers the registration calls of the game's subsystems in one place. RegisterGame sets the
 * start order, registers the component types, then passes the process's command registry to
 * RegisterGameCommands. A new subsystem needs its calls added here, or content cannot name its
 * components and the console does not get its commands.
 */
#include "game/Game.h"

#include "engine/console/CommandRegistry.h"
#include "game/core/CoreCommands.h"
#include "game/core/CoreComponents.h"
#include "game/StartOrder.h"
#include "game/computer/ComputerCommands.h"
#include "game/computer/ComputerRegistration.h"
#include "game/checkout/CheckoutRegistration.h"
#include "game/customers/CustomersCommands.h"
#include "game/customers/CustomersRegistration.h"
#include "game/days/BankCommands.h"
#include "game/days/DaysCommands.h"
#include "game/days/DaysRegistration.h"
#include "game/days/ExpensesCommands.h"
#include "game/days/StatementCommands.h"
#include "game/furniture/FurnitureCommands.h"
#include "game/furniture/FurnitureRegistration.h"
#include "game/growth/GrowthCommands.h"
#include "game/growth/GrowthRegistration.h"
#include "game/growth/LicenseCommands.h"
#include "game/growth/LicenseRegistration.h"
#include "game/player/PlayerCommands.h"
#include "game/player/PlayerRegistration.h"
#include "game/pricing/PricingCommands.h"
#include "game/pricing/PricingRegistration.h"
#include "game/stock/BoxRegistration.h"
#include "game/stock/StockCommands.h"
#include "game/stock/StockRegistration.h"
#include "game/street/StreetCommands.h"
#include "game/street/StreetRegistration.h"
#include "game/ui/UiCommands.h"
#include "game/ui/UiRegistration.h"

namespace tillwick {

// LoadGameContent runs this after the engine's own component types are registered and before it
// reads the content folder. A ContentError thrown from here is caught there and becomes the
// start-up's error text.
void RegisterGame() {
  RegisterStartOrder();
  RegisterCoreComponents();
  RegisterPlayerComponents();
  RegisterDaysComponents();
  RegisterGrowthComponents();
  RegisterStockComponents();
  RegisterPricingComponents();
  RegisterLicenseComponents();
  RegisterComputerComponents();
  RegisterFurnitureComponents();
  RegisterBoxComponents();
  RegisterUiComponents();
  RegisterStreetComponents();
  RegisterCustomersComponents();
  RegisterCheckoutComponents();
  RegisterGameCommands(tw::CommandRegistry::Get());
}

// The registry is a parameter, so the same set of commands can be put into one other than the
// process's. Moving a call moves that subsystem's part of the state report.
void RegisterGameCommands(tw::CommandRegistry& registry) {
  // The day and the store first: what a report is usually read for.
  RegisterDaysCommands(registry);
  RegisterStatementCommands(registry);
  RegisterBankCommands(registry);
  RegisterExpensesCommands(registry);
  RegisterGrowthCommands(registry);
  RegisterLicenseCommands(registry);
  RegisterCoreCommands(registry);
  RegisterPricingCommands(registry);
  RegisterStockCommands(registry);
  RegisterCustomersCommands(registry);
  RegisterUiCommands(registry);
  RegisterPlayerCommands(registry);
  RegisterComputerCommands(registry);
  RegisterFurnitureCommands(registry);
  RegisterStreetCommands(registry);
}

}  // namespace tillwick
