/*
 * Asks the price manager for a product's pricing state, then turns its profit rate into a curve
 * position and reads the chance there. The two curves come from Configure; nothing is cached, so a
 * changed price counts at the next call.
 */
#include "game/pricing/PriceEvaluationManager.h"

#include <string>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Math.h"
#include "game/core/ProductSO.h"
#include "game/pricing/PriceManager.h"

namespace tillwick {

namespace {

void ReadCurve(tw::FieldReader& f, const std::string& key, tw::AnimationCurve& out) {
  const nlohmann::json* v = f.Raw(key);
  if (!v) return;
  std::string error;
  if (!tw::AnimationCurve::FromJson(*v, out, &error)) f.Fail(key, "is not a curve: " + error);
  if (out.Empty()) f.Fail(key, "must have at least one key");
}

}  // namespace

void PriceEvaluationManager::Configure(tw::FieldReader& f) {
  ReadCurve(f, "m_PurchaseChanceCurveForCheapPrice", m_PurchaseChanceCurveForCheapPrice);
  ReadCurve(f, "m_PurchaseChanceCurveForExpensivePrice", m_PurchaseChanceCurveForExpensivePrice);
}

float PriceEvaluationManager::PurchaseChance(int productID) const {
  PriceManager* prices = PriceManager::Instance();
  if (!prices) return 0;
  const ProductSO* product = PriceManager::FindProduct(productID);
  if (!product) {
    prices->CurrentCost(productID);  // logs the unknown identifier
    return 0;
  }
  float r = prices->GetProfitRate(productID);
  float optimum = product->OptimumProfitRate;
  float max = product->MaxProfitRate;
  switch (prices->PricingState(productID)) {
    case PricingState::LOSS: return PurchaseChanceForLoss;
    case PricingState::CHEAP: {
      // With an optimum of 20, a rate of 5 reads the curve at 0.25. The rate can be negative when
      // the market cost has risen above the average cost, and the clamp then gives 0.
      float t = optimum == 0 ? 0 : tw::Clamp01(r / optimum);
      return m_PurchaseChanceCurveForCheapPrice.Evaluate(t);
    }
    case PricingState::EXPENSIVE: {
      // With an optimum of 20 and a maximum of 50, a rate of 35 reads the curve at 0.5.
      float t = optimum == max ? 0 : tw::Clamp01((r - optimum) / (max - optimum));
      return m_PurchaseChanceCurveForExpensivePrice.Evaluate(t);
    }
    case PricingState::MAXED: return 0;
  }
  return 0;
}

}  // namespace tillwick
