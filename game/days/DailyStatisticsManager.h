#pragma once
// The running day's figures: customers served and let down, store points, and the money the
// statement lists, counted in the progression container's own record so that every save holds
// them. The record starts afresh when the next day starts.
#include "engine/runtime/Singleton.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveDataFinance.h"

namespace tillwick {

class DayCycleManager;

class DailyStatisticsManager : public tw::Singleton<DailyStatisticsManager> {
 public:
  DailyStatisticsManager();
  ~DailyStatisticsManager() override;

  // Once per customer who finishes at the checkout; the second only for a satisfied one.
  void AddCustomer();
  void AddSatisfiedCustomer();
  // Each time a customer gives up on a listed product, or refuses one as too expensive.
  void AddCouldntFindProduct();
  void AddExpensiveProducts();
  // A cash customer complained about too little change (a count, not money).
  void AddIncorrectChangeAmount();

  // Checkout income less what was spent on stock and upgrades; rent and bills are not part of it.
  float DailyProfit() const;
  // The record itself (the progression container's, or a local one without a save game).
  tillwick::DailyStatisticsData& DailyStatisticsData() const;

  // All eleven counters back to 0 (every new day).
  void ResetStatistics();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Subscribe();
  void UnsubscribeFromDay();
  void UnsubscribeFromMoney();
  void OnMoneyTransition(float amount, MoneyManager::TransitionType type);

  mutable tillwick::DailyStatisticsData* m_Data = nullptr;
  mutable tillwick::DailyStatisticsData m_LocalData;
  DayCycleManager* m_Day = nullptr;
  MoneyManager* m_Money = nullptr;
};

}  // namespace tillwick
