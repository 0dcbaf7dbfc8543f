#include "game/core/SaveContainers.h"

#include "game/core/IDManager.h"

namespace tillwick {

const ProductSO* BoxData::Product() const {
  IDManager* ids = IDManager::Instance();
  return ids ? ids->ProductSO(ProductID) : nullptr;
}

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

void ExpensesData::Reset() {
  CurrentDayBillAmount = 0;
  Bills.clear();
  Rents.clear();
  LoanRepayments.clear();
}

}  // namespace tillwick
