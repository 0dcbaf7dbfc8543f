/*
 * Adds a "statistics" entry to the console's state report. The callback looks the manager up on
 * each call, so registering does not need one to exist yet.
 */
#include "game/days/StatementCommands.h"

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Rounding.h"
#include "game/days/DailyStatisticsManager.h"

namespace tillwick {

void RegisterStatementCommands(tw::CommandRegistry& registry) {
  registry.AddStateMember("statistics", []() -> nlohmann::ordered_json {
    DailyStatisticsManager* statistics = DailyStatisticsManager::Instance();
    // Becomes a JSON null when there is no manager.
    if (!statistics) return nullptr;
    const DailyStatisticsData& d = statistics->DailyStatisticsData();
    // Rounds in double, so a float 12.3 is reported as 12.3 and not 12.300000190734863. Counts and
    // store points go out as they are.
    auto money = [](float v) { return tw::RoundHalfEven(double(v), 2); };
    return {{"SatisfiedCustomerCount", d.SatisfiedCustomerCount},
            {"CouldntFindProduct", d.CouldntFindProduct},
            {"ExpensiveProducts", d.ExpensiveProducts},
            {"ShortChangeAmount", d.ShortChangeAmount},
            {"TotalCustomerCount", d.TotalCustomerCount},
            {"StorePoint", d.StorePoint},
            {"CheckoutIncome", money(d.CheckoutIncome)},
            {"SupplyCosts", money(d.SupplyCosts)},
            {"UpgradeCosts", money(d.UpgradeCosts)},
            {"BillCosts", money(d.BillCosts)},
            {"RentCosts", money(d.RentCosts)},
            {"DailyProfit", money(statistics->DailyProfit())}};
  });
}

}  // namespace tillwick
