#pragma once
// The ledger's invariant for tests of any feature: after a day (or any run of play), the balance
// is the start balance plus every transition booked since. Use as
//   EXPECT_TRUE(tillwick::testing::LedgerBalanced());
#include <gtest/gtest.h>

#include <string>

#include "game/core/MoneyManager.h"

namespace tillwick::testing {

inline ::testing::AssertionResult LedgerBalanced() {
  MoneyManager* ledger = MoneyManager::Instance();
  if (!ledger) return ::testing::AssertionFailure() << "there is no MoneyManager in the scene";
  std::string why;
  if (ledger->LedgerBalances(&why)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << why;
}

}  // namespace tillwick::testing
