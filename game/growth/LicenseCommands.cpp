/*
 * Buys product licences from the console and reports them in the state. The purchase runs through
 * the LicenseItem in the scene's LicensesTab, so it needs that tab as well as the managers. Each
 * condition is checked beforehand to give its own message, because the item's Purchase returns
 * without a word when it refuses. The report reads the managers directly and needs no tab.
 */
#include "game/growth/LicenseCommands.h"

#include <string>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Scene.h"
#include "game/core/CoreCommands.h"
#include "game/core/MoneyManager.h"
#include "game/core/ProductLicenseSO.h"
#include "game/growth/LicenseItem.h"
#include "game/growth/LicensesTab.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/growth/StoreLevelManager.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

// What the licence's buy button does: the same item, the same checks, the same booking.
CommandResult Buy(const CommandArgs& args) {
  ProductLicenseManager* licences = ProductLicenseManager::Instance();
  if (!licences) return CommandResult::Fail("there are no licences in this scene");
  long long asked = args.Integer(0);
  const ProductLicenseSO* licence = nullptr;
  // Compared with the full-width argument, so a number too large for an int is not cut down to
  // some valid identifier.
  for (const auto& l : licences->Licenses())
    if (l->ID == asked) licence = l.get();
  if (!licence) return CommandResult::Fail("there is no licence " + args.Text(0));
  // Asked before the tab is searched, so an owned licence is reported as owned even where no item
  // for it exists.
  if (licences->IsLicenseUnlocked(licence->ID)) return CommandResult::Fail(licence->LicenseName + " is already owned");
  tw::Engine* engine = tw::Engine::Current();
  LicensesTab* tab = engine ? engine->GetScene().FindObjectOfType<LicensesTab>() : nullptr;
  LicenseItem* item = tab ? tab->ItemFor(licence->ID) : nullptr;
  if (!item) return CommandResult::Fail(licence->LicenseName + " is not for sale here (no licences tab in this scene)");
  StoreLevelManager* level = StoreLevelManager::Instance();
  if (!item->LevelReached())
    return CommandResult::Fail(licence->LicenseName + " needs store level " + std::to_string(licence->RequiredPlayerLevel) +
                               " (the store is at level " + std::to_string(level ? level->CurrentLevel() : 0) + ")");
  MoneyManager* money = MoneyManager::Instance();
  if (!money || !money->HasMoney(item->Cost()))
    return CommandResult::Fail(licence->LicenseName + " costs " + PlainMoneyText(item->Cost()) + " (the balance is " +
                               PlainMoneyText(money ? money->Money() : 0) + ")");
  item->Purchase();
  // Purchase returns nothing, so success is judged by whether the manager now counts the licence
  // as unlocked.
  if (!licences->IsLicenseUnlocked(licence->ID)) return CommandResult::Fail(licence->LicenseName + " could not be bought");
  // The text is built from the licence, not from the item, as the tab may have taken the item off
  // its list by now. The money manager is known to exist because the balance check above returned
  // otherwise.
  return CommandResult::Done({"bought " + licence->LicenseName + " for " + PlainMoneyText(licence->PurchasingCost) +
                              "; the balance is " + PlainMoneyText(money->Money())});
}

// Owned licences by identifier, and every licence still for sale with what it takes.
Json Licences() {
  ProductLicenseManager* licences = ProductLicenseManager::Instance();
  // Null for a scene without licences; empty lists would read as a store that owns none.
  if (!licences) return nullptr;
  Json owned = Json::array();
  for (int id : licences->UnlockedLicenses()) owned.push_back(id);
  StoreLevelManager* level = StoreLevelManager::Instance();
  MoneyManager* money = MoneyManager::Instance();
  Json buyable = Json::array();
  const auto& all = licences->Licenses();
  // Starts at 1, so the first licence is not listed as buyable; it can still appear among the
  // owned ones. With one licence or none the loop does not run.
  for (size_t i = 1; i < all.size(); ++i) {
    const ProductLicenseSO& l = *all[i];
    if (licences->IsLicenseUnlocked(l.ID)) continue;
    // A missing level or money manager counts as not reached or not affordable, so can_buy is
    // false and the licence is still listed.
    bool reached = level && level->CurrentLevel() >= l.RequiredPlayerLevel;
    bool affordable = money && money->HasMoney(l.PurchasingCost);
    buyable.push_back({{"id", l.ID},
                       {"name", l.LicenseName},
                       {"cost", tw::RoundHalfEven(double(l.PurchasingCost), 2)},
                       {"level", l.RequiredPlayerLevel},
                       {"can_buy", reached && affordable}});
  }
  return Json{{"owned", owned}, {"count", licences->UnlockedLicenseCount()}, {"buyable", buyable}};
}

}  // namespace

void RegisterLicenseCommands(tw::CommandRegistry& registry) {
  registry.Register("licence.buy", "buys a product licence, as its buy button on the computer does",
                    {CommandArg::Integer("ID")}, Buy);
  registry.AddStateMember("licences", Licences);
}

}  // namespace tillwick
