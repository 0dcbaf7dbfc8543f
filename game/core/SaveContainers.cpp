// Resetting the containers in place, and moving a freshly read state into the live one.
#include "game/core/SaveContainers.h"

namespace tillwick {

void ProgressionContainer::Reset() {
  ProgressionContainer d;
  UnlockedLicenses.clear();
  LoanDatas.clear();
  Money = d.Money;
  CartData.Clear();
  BoxDatas.clear();
  FurnitureBoxDatas.clear();
  DisplayDatas.clear();
  RackDatas.clear();
  CheckoutDatas.clear();
  DailyStatisticsData.Clear();
  FurnitureDatas.clear();
  ComputerTransform = d.ComputerTransform;
  CurrentTime = d.CurrentTime;
  CurrentDay = d.CurrentDay;
  LastDayPricesChanged = d.LastDayPricesChanged;
  MysteryBox = d.MysteryBox;
  CompletedCheckoutCount = d.CompletedCheckoutCount;
  CurrentStorePoint = d.CurrentStorePoint;
  CurrentStoreLevel = d.CurrentStoreLevel;
  StoreUpgradeLevel = d.StoreUpgradeLevel;
  IsStoreOpen = d.IsStoreOpen;
  FinanceHistory.clear();
  FinanceHistoryProblem.clear();
}

void PriceContainer::Reset() {
  Prices.clear();
  PricesSetByPlayer.clear();
  AverageCosts.clear();
  DailyPriceChanges.clear();
  PreviousPrices.clear();
}

void SaveState::TakeContents(SaveState&& other) {
  // Member-wise moves: each list object stays where managers hold it and receives the new records.
  Progression = std::move(other.Progression);
  Settings = std::move(other.Settings);
  Onboarding = std::move(other.Onboarding);
  Price = std::move(other.Price);
  Expenses = std::move(other.Expenses);
  Employees = std::move(other.Employees);
  Storage = std::move(other.Storage);
  Ledger.Restart(Progression.Money);
}

void ExpensesData::Reset() {
  CurrentDayBillAmount = 0;
  Bills.clear();
  Rents.clear();
  LoanRepayments.clear();
}

}  // namespace tillwick
