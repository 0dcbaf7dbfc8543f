#pragma once
// How much cash a paying customer hands over for a bill: the exact amount now and then once the
// tutorial has taught giving change, otherwise the bill rounded down to a banknote plus one more,
// so the player has change to give.
#include <array>

namespace tillwick {

class CustomerPayment {
 public:
  static constexpr float ExactPaymentChance = 30;  // percent
  // 1 and 5 stand twice: they are drawn twice as often as the others.
  static constexpr std::array<float, 8> BanknoteDenominations{1, 1, 5, 5, 10, 20, 50, 100};

  // Exact payment is possible once the tutorial is past step 10, or skipped (a skipped tutorial
  // counts as done), or when there is no tutorial in the scene.
  static bool ExactPaymentAllowed();
  static float GenerateRandomPayment(float totalPrice);
  // The cash for a bill with the banknote d: the bill rounded down to a multiple of d, plus d.
  static float PaymentWith(float totalPrice, float denomination);
};

}  // namespace tillwick
