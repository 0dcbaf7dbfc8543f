#pragma once
// The statement's history: one entry per finished day with the statement's money lines and the
// balance, kept in the progression container for the last days.
#include <memory>
#include <vector>

#include "game/core/SaveDataFinance.h"

namespace tillwick {

using FinanceHistoryList = std::vector<std::shared_ptr<DailyFinanceData>>;

// Days kept in the save, and days the history tab draws.
inline constexpr size_t kFinanceHistoryDays = 30;
inline constexpr size_t kFinanceChartDays = 14;

// The day's entry from its statistics and the balance at its end.
DailyFinanceData MakeFinanceDay(int day, const DailyStatisticsData& statistics, float balance);

// Adds the day at the end; a day already there (a day replayed after a reload) is replaced, so
// it counts once. The oldest entries go beyond `keep`.
void RecordFinanceDay(FinanceHistoryList& history, const DailyFinanceData& entry, size_t keep = kFinanceHistoryDays);

// The four costs of an entry together (zero or negative).
inline float TotalCosts(const DailyFinanceData& d) { return d.SupplyCosts + d.UpgradeCosts + d.RentCosts + d.BillCosts; }

}  // namespace tillwick
