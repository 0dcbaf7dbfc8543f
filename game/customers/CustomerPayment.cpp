/*
 * Sets the cash for a bill by up to two random draws, one for paying exactly and one for the
 * banknote.
 */
#include "game/customers/CustomerPayment.h"

#include <cmath>

#include "engine/runtime/Random.h"
#include "game/core/Onboarding.h"

namespace tillwick {

bool CustomerPayment::ExactPaymentAllowed() {
  const IOnboarding* onboarding = IOnboarding::Current();
  return !onboarding || onboarding->Step() > IOnboarding::CollectChange || onboarding->Skipped();
}

float CustomerPayment::PaymentWith(float totalPrice, float denomination) {
  // A bill of 12.50 with a 5 gives 5 + (12.50 - 2.50) = 15, and a bill of exactly 10 also gives
  // 15.
  return denomination + (totalPrice - std::fmod(totalPrice, denomination));
}

float CustomerPayment::GenerateRandomPayment(float totalPrice) {
  if (ExactPaymentAllowed() && tw::Random::Range(0.0f, 100.0f) <= ExactPaymentChance) return totalPrice;
  float d = BanknoteDenominations[size_t(tw::Random::Index(int(BanknoteDenominations.size())))];
  return PaymentWith(totalPrice, d);
}

}  // namespace tillwick
