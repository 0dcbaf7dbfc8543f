#pragma once
// The bank's texts, shared by its screens and the console's report so both say the same.
#include <string>

#include "engine/runtime/Rounding.h"
#include "game/core/Extensions.h"

namespace tillwick {

// A credit's rate is a fraction of its amount per day; players read it as a percentage: 0.02 is
// "%2", 0.018 "%1.8" (rounded to a ten-thousandth of a percent first, so float noise never shows).
inline std::string DailyInterestText(float fraction) {
  return "%" + Extensions::FormatGeneral(float(tw::RoundHalfEven(double(fraction) * 100.0, 4)));
}

inline std::string TermText(int days) { return std::to_string(days) + " Day"; }

inline std::string PaymentsLeftText(int payments) {
  return std::to_string(payments) + (payments > 1 ? " Days" : " Day");
}

// How close a repayment's due day is, by the days left to it (negative once past).
enum class DueTone { DEFAULT, CLOSE, OVERDUE };

inline DueTone RepaymentDueTone(int daysLeft) {
  if (daysLeft <= -1) return DueTone::OVERDUE;
  if (daysLeft <= 1) return DueTone::CLOSE;
  return DueTone::DEFAULT;
}

inline std::string RepaymentDueText(int daysLeft) {
  if (daysLeft <= -2) return "(" + std::to_string(-daysLeft) + " days past due)";
  if (daysLeft == -1) return "(Yesterday)";
  if (daysLeft == 0) return "(Today)";
  if (daysLeft == 1) return "(1 day left)";
  return "(" + std::to_string(daysLeft) + " days left)";
}

}  // namespace tillwick
