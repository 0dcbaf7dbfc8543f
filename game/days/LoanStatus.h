#pragma once
// Where an offered loan stands on the loans tab: locked below its store level, free to take, or
// running.
namespace tillwick {

enum class LoanStatus { LOCKED = 0, AVAILABLE = 1, TAKEN = 2 };

inline const char* LoanStatusName(LoanStatus status) {
  switch (status) {
    case LoanStatus::LOCKED: return "LOCKED";
    case LoanStatus::AVAILABLE: return "AVAILABLE";
    case LoanStatus::TAKEN: return "TAKEN";
  }
  return "?";
}

}  // namespace tillwick
