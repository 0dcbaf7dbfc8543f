#pragma once
// A loan offer and the amounts derived from it. DailyInterestPercent is a fraction of Amount.
#include <string>

namespace tillwick {

class BankCreditSO {
 public:
  int ID = -1;
  std::string CreditName;
  float Amount = 0;
  float DailyInterestPercent = 0;
  int RequiredPlayerLevel = 0;

  float DailyInterest() const { return Amount * DailyInterestPercent; }
  float ReturnPayment(int termLength) const { return Amount + Amount * DailyInterestPercent * float(termLength); }
  float DailyPayment(int termLength) const { return Amount / float(termLength) + Amount * DailyInterestPercent; }
  float RemainingPayment(int termLength, int remaining) const {
    return (Amount / float(termLength) + Amount * DailyInterestPercent) * float(remaining);
  }
  // The remaining principal plus exactly two days of interest.
  float EarlyPayOffAmount(int termLength, int remaining) const {
    return Amount / float(termLength) * float(remaining) + Amount * DailyInterestPercent * 2.0f;
  }
};

}  // namespace tillwick
