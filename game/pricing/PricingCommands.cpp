#include "game/pricing/PricingCommands.h"

#include <cmath>
#include <string>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Rounding.h"
#include "game/core/ProductSO.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/pricing/PriceEvaluationManager.h"
#include "game/pricing/PriceManager.h"

namespace tillwick {

namespace {

using Json = nlohmann::ordered_json;

double Cents(float money) { return tw::RoundHalfEven(double(money), 2); }

// Each product the store can order, once, by identifier: what it costs the store now, what its
// units cost on average, what it sells at, and how customers judge that.
Json Prices() {
  PriceManager* prices = PriceManager::Instance();
  if (!prices) return nullptr;
  std::vector<int> ids;
  if (ProductLicenseManager* licences = ProductLicenseManager::Instance())
    ids = licences->UnlockedProducts();
  else
    for (const auto& p : prices->CurrentCosts()) ids.push_back(p->ProductID);
  Json out = Json::object();
  PriceEvaluationManager* evaluation = PriceEvaluationManager::Instance();
  for (int id : ids) {
    std::string key = std::to_string(id);
    if (out.contains(key)) continue;
    const ProductSO* product = PriceManager::FindProduct(id);
    if (!product) continue;
    Json entry = {{"name", product->ProductName},
                  {"market_cost", Cents(prices->CurrentCost(id))},
                  {"average_cost", Cents(prices->AverageCost(id))},
                  {"selling_price", Cents(prices->SellingPrice(id))},
                  {"set_by_player", prices->HasPriceSetByPlayer(id)},
                  {"judgement", PricingStateName(prices->PricingState(id))}};
    if (evaluation) entry["purchase_chance"] = std::round(evaluation->PurchaseChance(id) * 10) / 10;
    out[key] = entry;
  }
  return out;
}

}  // namespace

void RegisterPricingCommands(tw::CommandRegistry& registry) { registry.AddStateMember("prices", Prices); }

}  // namespace tillwick
