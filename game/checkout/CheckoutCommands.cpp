/*
 * Adds a "checkouts" member to the console's state report. The registry is given the function
 * rather than a value, so each call reads the manager and its checkouts as they are at that
 * moment.
 */
#include "game/checkout/CheckoutCommands.h"

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Rounding.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutBelt.h"
#include "game/checkout/CheckoutManager.h"

namespace tillwick {

namespace {
using Json = nlohmann::ordered_json;

// Each checkout's state, open flag, queue, belt units and bill; and who waits for any checkout.
Json State() {
  CheckoutManager* manager = CheckoutManager::Instance();
  // Without a manager the member is JSON null, which tells that case apart from a store with an
  // empty checkout list.
  if (!manager) return nullptr;
  Json list = Json::array();
  for (Checkout* c : manager->Checkouts()) {
    tw::Vec3 p = c->GetTransform().Position();
    // Money and coordinates are rounded to two decimals, ties going to the even digit: 0.125 is
    // reported as 0.12.
    list.push_back(Json{{"id", c->ID()},
                        {"state", Checkout::StateName(c->CurrentState())},
                        {"open", c->IsOpen()},
                        {"queue", c->Customers().size()},
                        {"belt", c->Belt() ? c->Belt()->Products().size() : 0},
                        {"total", tw::RoundHalfEven(double(c->TotalPrice()), 2)},
                        {"cashier", c->HasCashier()},
                        {"position", {tw::RoundHalfEven(p.x, 2), tw::RoundHalfEven(p.y, 2), tw::RoundHalfEven(p.z, 2)}}});
  }
  return Json{{"checkouts", list}, {"awaiting", manager->AwaitingCustomers().size()}};
}
}  // namespace

void RegisterCheckoutCommands(tw::CommandRegistry& registry) { registry.AddStateMember("checkouts", State); }

}  // namespace tillwick
