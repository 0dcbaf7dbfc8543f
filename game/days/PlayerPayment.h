#pragma once
// The names of the kinds of payment record, as the automatic-payment pop-up and the console show
// them. The records themselves are saved data (game/core/SaveDataFinance.h).
#include <string>

#include "game/core/SaveDataFinance.h"

namespace tillwick {

inline std::string PlayerPaymentTypeName(PlayerPaymentType type) {
  switch (type) {
    case PlayerPaymentType::RENT: return "RENT";
    case PlayerPaymentType::BILL: return "BILL";
    case PlayerPaymentType::LOAN: return "LOAN";
    case PlayerPaymentType::STAFF: return "STAFF";
  }
  return std::to_string(int(type));
}

}  // namespace tillwick
