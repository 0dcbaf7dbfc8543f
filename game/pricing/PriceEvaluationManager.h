#pragma once
// Turns the judgement of a selling price into the chance, in percent, that a customer buys the
// product at it: a loss always sells (and more than listed), a price under the optimum mark-up
// sells by the cheap curve, one between the optimum and the maximum by the expensive curve, and
// one at or above the maximum never.
#include "engine/runtime/Curve.h"
#include "engine/runtime/Singleton.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class PriceEvaluationManager : public tw::Singleton<PriceEvaluationManager> {
 public:
  static constexpr float PurchaseChanceForLoss = 200;

  // Position in [0, 1] -> chance in percent (template values).
  tw::AnimationCurve m_PurchaseChanceCurveForCheapPrice;
  tw::AnimationCurve m_PurchaseChanceCurveForExpensivePrice;
  void Configure(tw::FieldReader& fields);

  // 0 for a product the catalogue lacks (customers refuse it) or without a price manager.
  float PurchaseChance(int productID) const;

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
