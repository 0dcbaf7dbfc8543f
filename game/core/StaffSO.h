/*
 * Plain records for two kinds of employee, holding their pay, hiring cost, unlock goals and prefab
 * names; an ID is -1 until one is set.
 */
#pragma once
// Employees that can be hired.
#include <string>

namespace tillwick {

class CashierSO {
 public:
  int ID = -1;
  std::string CashierName;
  float DailyWage = 0;
  float HiringCost = 0;
  int CheckoutGoalToUnlock = 0;
  int RequiredStoreLevel = 0;
  std::string CashierPrefab;
};

class RestockerSO {
 public:
  int ID = -1;
  std::string RestockerName;
  float DailyWage = 0;
  float HiringCost = 0;
  int RackGoalToUnlock = 0;
  int RequiredStoreLevel = 0;
  std::string RestockerPrefab;
};

}  // namespace tillwick
