/*
 * Copies a finished day's statistics into a history entry and keeps the list free of repeated days
 * and within its limit.
 */
#include "game/days/FinanceHistory.h"

#include <algorithm>

namespace tillwick {

DailyFinanceData MakeFinanceDay(int day, const DailyStatisticsData& s, float balance) {
  DailyFinanceData d;
  d.Day = day;
  d.CheckoutIncome = s.CheckoutIncome;
  d.SupplyCosts = s.SupplyCosts;
  d.UpgradeCosts = s.UpgradeCosts;
  d.RentCosts = s.RentCosts;
  d.BillCosts = s.BillCosts;
  d.Balance = balance;
  return d;
}

void RecordFinanceDay(FinanceHistoryList& history, const DailyFinanceData& entry, size_t keep) {
  // Empty pointers go first, because the search below dereferences each entry.
  std::erase_if(history, [](const std::shared_ptr<DailyFinanceData>& d) { return !d; });
  auto same = std::find_if(history.begin(), history.end(), [&](auto& d) { return d->Day == entry.Day; });
  if (same != history.end())
    **same = entry;
  else
    history.push_back(std::make_shared<DailyFinanceData>(entry));
  // With 31 entries and keep at 30, the range covers just the first.
  if (history.size() > keep) history.erase(history.begin(), history.end() - std::ptrdiff_t(keep));
}

}  // namespace tillwick
