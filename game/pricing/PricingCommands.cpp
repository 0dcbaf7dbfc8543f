/*
 * Gives the console two reports on pricing and a command that opens the price panel. Each report
 * is built from the live managers when called, and is null when the manager or panel it rests on
 * is absent. The command checks the panel, the product and the player in turn before it changes
 * anything. It then opens the panel first and enters the pricing mode second, so a refusal leaves
 * the player's mode as it was.
 */
#include "game/pricing/PricingCommands.h"

#include <cmath>
#include <string>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Rounding.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/core/CoreCommands.h"
#include "game/core/ProductSO.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/pricing/PriceEvaluationManager.h"
#include "game/pricing/PriceManager.h"
#include "game/pricing/PricingInteraction.h"
#include "game/pricing/SettingPriceCanvas.h"
#include "game/player/PlayerInteraction.h"

namespace tillwick {

namespace {

using Json = nlohmann::ordered_json;

// Widened to double before rounding, so a stored 2.1f reads 2.1 in the report rather than
// 2.0999999.
double Cents(float money) { return tw::RoundHalfEven(double(money), 2); }

// Each product the store can order, once, by identifier: what it costs the store now, what its
// units cost on average, what it sells at, and how customers judge that.
Json Prices() {
  PriceManager* prices = PriceManager::Instance();
  if (!prices) return nullptr;
  std::vector<int> ids;
  // Without a licence manager, the products that have a current cost stand in for the unlocked
  // ones.
  if (ProductLicenseManager* licences = ProductLicenseManager::Instance())
    ids = licences->UnlockedProducts();
  else
    for (const auto& p : prices->CurrentCosts()) ids.push_back(p->ProductID);
  Json out = Json::object();
  PriceEvaluationManager* evaluation = PriceEvaluationManager::Instance();
  for (int id : ids) {
    std::string key = std::to_string(id);
    // The source list may repeat an identifier; the first entry stands.
    if (out.contains(key)) continue;
    const ProductSO* product = PriceManager::FindProduct(id);
    if (!product) continue;
    Json entry = {{"name", product->ProductName},
                  {"market_cost", Cents(prices->CurrentCost(id))},
                  {"average_cost", Cents(prices->AverageCost(id))},
                  {"selling_price", Cents(prices->SellingPrice(id))},
                  {"set_by_player", prices->HasPriceSetByPlayer(id)},
                  {"judgement", PricingStateName(prices->PricingState(id))}};
    // Kept to one decimal: 87.26 becomes 872.6, then 873, then 87.3. The key is left out when
    // there is no evaluation manager.
    if (evaluation) entry["purchase_chance"] = std::round(evaluation->PurchaseChance(id) * 10) / 10;
    out[key] = entry;
  }
  return out;
}

// What using a product's price tag does, for any product of the catalogue: the panel opens and
// the player enters the pricing mode.
tw::CommandResult OpenPanel(const tw::CommandArgs& args) {
  SettingPriceCanvas* panel = SettingPriceCanvas::Instance();
  if (!panel || !panel->Menu()) return tw::CommandResult::Fail("there is no price panel in this scene");
  const ProductSO* product = PriceManager::FindProduct(int(args.Integer(0)));
  if (!product) return tw::CommandResult::Fail("there is no product " + args.Text(0));
  PlayerInteraction* dispatcher = PlayerInteraction::Instance();
  PricingInteraction* mode = SettingPriceCanvas::Mode();
  if (!dispatcher || !mode) return tw::CommandResult::Fail("there is no player to set prices");
  // A player who is already pricing passes, so the command can switch an open panel to another
  // product; any other mode refuses.
  if (dispatcher->InInteraction() && !mode->Enable())
    return tw::CommandResult::Fail("the player is busy; finish or cancel what they are doing first");
  if (!panel->OpenMenu(product->ID)) return tw::CommandResult::Fail("the price panel could not open");
  // A player already in the pricing mode has nothing to enter. Otherwise the interactable is null,
  // because no price tag was used.
  if (!mode->Enable()) {
    dispatcher->SetCurrentInteractable(nullptr);
    dispatcher->SetCurrentInteraction(InteractactableType::PRICING);
  }
  // OpenMenu succeeds only with a price manager present, so the instance is there to ask.
  return tw::CommandResult::Done(
      {"pricing " + product->ProductName + " at " + PlainMoneyText(PriceManager::Instance()->SellingPrice(product->ID))});
}

double Exact(float v) { return tw::RoundHalfEven(double(v), 4); }

// What the price panel shows: the product, the slider, the field, the profit and any refusal.
Json PricePanel() {
  SettingPriceCanvas* panel = SettingPriceCanvas::Instance();
  if (!panel || !panel->Menu()) return nullptr;
  Json j = Json::object();
  j["open"] = panel->Enable();
  // The panel keeps its last product's identifier after closing, so a closed panel has to report
  // null here.
  j["product"] = panel->Enable() ? Json(panel->CurrentProductID()) : Json(nullptr);
  // Awake drops the menu when the slider, the field or the profit text is missing, so having a
  // menu implies all three.
  const tw::UISlider* slider = panel->Slider();
  j["slider"] = {{"min", Exact(slider->Min())}, {"max", Exact(slider->Max())}, {"value", Exact(slider->Value())}};
  j["field"] = tw::RichText::StripTags(panel->PriceInput()->Text());
  j["profit"] = panel->ProfitText()->PlainText();
  j["message"] = panel->Message();
  return j;
}

}  // namespace

void RegisterPricingCommands(tw::CommandRegistry& registry) {
  registry.AddStateMember("prices", Prices);
  registry.Register("price.panel", "opens the price panel for a product, as using its price tag does",
                    {tw::CommandArg::Integer("ID")}, OpenPanel);
  registry.AddStateMember("price_panel", PricePanel);
}

}  // namespace tillwick
