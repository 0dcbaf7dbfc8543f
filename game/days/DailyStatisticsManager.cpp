#include "game/days/DailyStatisticsManager.h"

#include <climits>

#include "engine/runtime/Log.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"

namespace tillwick {

namespace {
// Counters never wrap, however long a day runs.
void Increment(int& counter) {
  if (counter < INT_MAX) ++counter;
}
}  // namespace

DailyStatisticsManager::DailyStatisticsManager() = default;
DailyStatisticsManager::~DailyStatisticsManager() = default;

tillwick::DailyStatisticsData& DailyStatisticsManager::DailyStatisticsData() const {
  if (!m_Data) {
    // The record is the container's own; containers reset in place, so it stays the live one.
    SaveManager* save = SaveManager::Instance();
    m_Data = save ? &save->Progression.DailyStatisticsData : &m_LocalData;
  }
  return *m_Data;
}

void DailyStatisticsManager::Awake() {
  DailyStatisticsData();
  // A history the loaded file held in a damaged form was read as empty; say so once.
  if (SaveManager* save = SaveManager::Instance(); save && !save->Progression.FinanceHistoryProblem.empty()) {
    tw::Log::Warning("Couldn't read the finance history, it starts afresh: " + save->Progression.FinanceHistoryProblem);
    save->Progression.FinanceHistoryProblem.clear();
  }
}

// The day clock and the ledger may wake after this, so subscribing is tried again at start.
void DailyStatisticsManager::OnEnable() { Subscribe(); }
void DailyStatisticsManager::Start() { Subscribe(); }

void DailyStatisticsManager::OnDisable() {
  UnsubscribeFromDay();
  UnsubscribeFromMoney();
}

void DailyStatisticsManager::Subscribe() {
  if (!m_Day && (m_Day = DayCycleManager::Instance())) {
    m_Day->OnStartedNewDay.Add(this, &DailyStatisticsManager::ResetStatistics, NewDayOrder::STATISTICS_RESET);
    m_Day->OnDisabled.Add(this, &DailyStatisticsManager::UnsubscribeFromDay);
  }
  if (!m_Money && (m_Money = MoneyManager::Instance())) {
    m_Money->onMoneyTransition.Add(this, &DailyStatisticsManager::OnMoneyTransition);
    m_Money->onDisabled.Add(this, &DailyStatisticsManager::UnsubscribeFromMoney);
  }
}

void DailyStatisticsManager::UnsubscribeFromDay() {
  if (!m_Day) return;
  m_Day->OnStartedNewDay.RemoveAll(this);
  m_Day->OnDisabled.RemoveAll(this);
  m_Day = nullptr;
}

void DailyStatisticsManager::UnsubscribeFromMoney() {
  if (!m_Money) return;
  m_Money->onMoneyTransition.RemoveAll(this);
  m_Money->onDisabled.RemoveAll(this);
  m_Money = nullptr;
}

void DailyStatisticsManager::AddCustomer() { Increment(DailyStatisticsData().TotalCustomerCount); }
void DailyStatisticsManager::AddSatisfiedCustomer() { Increment(DailyStatisticsData().SatisfiedCustomerCount); }
void DailyStatisticsManager::AddCouldntFindProduct() { Increment(DailyStatisticsData().CouldntFindProduct); }
void DailyStatisticsManager::AddExpensiveProducts() { Increment(DailyStatisticsData().ExpensiveProducts); }
void DailyStatisticsManager::AddIncorrectChangeAmount() { Increment(DailyStatisticsData().ShortChangeAmount); }

float DailyStatisticsManager::DailyProfit() const {
  const auto& d = DailyStatisticsData();
  return d.CheckoutIncome + (d.SupplyCosts + d.UpgradeCosts);
}

void DailyStatisticsManager::ResetStatistics() { DailyStatisticsData().Clear(); }

void DailyStatisticsManager::OnMoneyTransition(float amount, MoneyManager::TransitionType type) {
  // Supply costs are booked by the ordering cart itself; loans, staff and furniture sales move
  // the balance but are no line of the statement.
  auto& d = DailyStatisticsData();
  switch (type) {
    case MoneyManager::TransitionType::CHECKOUT_INCOME: d.CheckoutIncome += amount; break;
    case MoneyManager::TransitionType::UPGRADE_COSTS: d.UpgradeCosts += amount; break;
    case MoneyManager::TransitionType::RENT: d.RentCosts += amount; break;
    case MoneyManager::TransitionType::BILLS: d.BillCosts += amount; break;
    default: break;
  }
}

}  // namespace tillwick
