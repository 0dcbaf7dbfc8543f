/*
 * Lets the console send customers and switch their spawning, and reports their state as JSON. The
 * commands and the report look the managers up at each call, so they follow a change of scene.
 * Without a CustomerManager the commands fail with one shared message and the report is null.
 */
#include "game/customers/CustomersCommands.h"

#include <cmath>
#include <string>

#include "engine/console/CommandRegistry.h"
#include "game/checkout/Checkout.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerGenerator.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerSpawnSettingManager.h"
#include "game/customers/CustomerStrategiesManager.h"
#include "game/customers/LevelBands.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

const CommandResult kNoCustomers = CommandResult::Fail("there are no customers in this scene");

CommandResult Spawn(const CommandArgs& args) {
  CustomerManager* manager = CustomerManager::Instance();
  if (!manager || !CustomerGenerator::Instance()) return kNoCustomers;
  long long n = args.Has(0) ? args.Integer(0) : 1;
  if (n < 1 || n > 100) return CommandResult::Fail("N must be 1 to 100");
  int made = 0;
  // SpawnCustomer can return null, so only customers really made are counted: asking for 5 and
  // getting 3 reports 3, and only a count of 0 is a failure.
  for (long long i = 0; i < n; ++i) made += manager->SpawnCustomer() != nullptr;
  if (made == 0) return CommandResult::Fail("no customer could be spawned (see the log)");
  return CommandResult::Done({std::to_string(made) + (made == 1 ? " customer" : " customers") + " on the way to the door"});
}

CommandResult Spawning(const CommandArgs& args) {
  CustomerManager* manager = CustomerManager::Instance();
  if (!manager) return kNoCustomers;
  bool on = args.Text(0) == "on";
  manager->SetCanSpawnCustomer(on);
  if (!on) return CommandResult::Done({"customer spawning is off"});
  // Asked after the switch is set, so the reply can tell a switch that is on from customers really
  // being generated.
  if (!manager->Generating()) return CommandResult::Done({"customer spawning is on, but it is past the latest hour"});
  return CommandResult::Done({"customer spawning is on"});
}

// The level is present in each case, but spawn_seconds and strategy are left out when their
// manager is missing or has no entries, so a reader must test for them.
Json Band() {
  Json j = Json::object();
  j["level"] = CurrentStoreLevel();
  if (CustomerSpawnSettingManager* settings = CustomerSpawnSettingManager::Instance())
    if (auto s = settings->CurrentSetting()) j["spawn_seconds"] = Json::array({s->SpawnTimeRange.x, s->SpawnTimeRange.y});
  if (CustomerStrategiesManager* strategies = CustomerStrategiesManager::Instance())
    if (auto s = strategies->CurrentStrategy())
      j["strategy"] = {{"displayed", s->DisplayedProductsRate},
                       {"unlocked", s->UnlockedProductsRate},
                       {"expected", s->ExpectedProductsRate},
                       {"max_variants", s->MaxProductVariantsCountToBuy},
                       {"max_count", s->MaxProductCountToBuy}};
  return j;
}

}  // namespace

void RegisterCustomersCommands(tw::CommandRegistry& registry) {
  registry.Register("customers.spawn", "sends N customers (1 if not given) from the street to the door",
                    {CommandArg::Integer("N", true)}, Spawn);
  registry.Register("customers.spawning", "switches the spawning of customers through the day",
                    {CommandArg::OneOf("on|off", {"on", "off"})}, Spawning);
  // The return type is spelled out because the lambda returns a null pointer on one path and an
  // object on the other.
  registry.AddStateMember("customers", []() -> Json {
    CustomerManager* manager = CustomerManager::Instance();
    if (!manager) return nullptr;
    Json j = Json::object();
    j["spawning"] = manager->CanSpawnCustomer();
    CustomerGenerator* generator = CustomerGenerator::Instance();
    j["active"] = generator ? generator->ActiveCount() : 0;
    float next = manager->SecondsToNextSpawn();
    // A negative wait is reported as null; others are rounded to tenths, so 3.27 becomes 3.3.
    j["next_spawn_seconds"] = next < 0 ? Json(nullptr) : Json(std::round(next * 10) / 10);
    j["band"] = Band();
    // Each customer about: where it is on its trip, what is left on its list, its cart, its checkout.
    Json each = Json::array();
    if (generator)
      for (tw::Transform* child : generator->GetTransform().Children()) {
        auto* c = child->GetGameObject()->GetComponent<Customer>();
        // Children without a Customer and inactive ones are skipped, so the array can be shorter
        // than the generator's list of children.
        if (!c || !child->GetGameObject()->ActiveSelf()) continue;
        auto counts = [](const ItemQuantity& q) {
          Json m = Json::object();
          // JSON object keys are strings, so product 12 with a count of 3 becomes "12": 3.
          for (const auto& [id, n] : q.Products) m[std::to_string(id)] = n;
          return m;
        };
        Json one = {{"name", child->GetGameObject()->Name}, {"step", Customer::StepName(c->Step())},
                    {"list", counts(c->ShoppingList())}, {"cart", counts(c->ShoppingCart())},
                    {"checkout", c->GetCheckout() ? Json(c->GetCheckout()->GetGameObject()->Name) : Json(nullptr)}};
        each.push_back(one);
      }
    j["customers"] = each;
    return j;
  });
}

}  // namespace tillwick
