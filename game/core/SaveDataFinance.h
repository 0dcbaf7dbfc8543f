#pragma once
// Saved records of money matters: payments, loans and the running day's statistics.
namespace tillwick {

enum class PlayerPaymentType { RENT = 0, BILL = 1, LOAN = 2, STAFF = 3 };

// A rent, bill, loan instalment or wage. Lists hold references; removal is by identity.
struct PlayerPaymentData {
  int Date = 0;
  float Amount = 0;
  PlayerPaymentType PaymentType = PlayerPaymentType::RENT;
  float LatePaymentFee = 0;
  float TotalAmount() const { return Amount + LatePaymentFee; }
};

struct LoanData {
  int LoanID = -1;
  int TermLength = -1;
  int RemainingPayments = -1;
  bool Taken = false;
  void Reset() {
    TermLength = -1;
    RemainingPayments = -1;
    Taken = false;
  }
};

struct DailyStatisticsData {
  int SatisfiedCustomerCount = 0;
  int CouldntFindProduct = 0;
  int ExpensiveProducts = 0;
  int ShortChangeAmount = 0;
  int TotalCustomerCount = 0;
  int StorePoint = 0;
  float CheckoutIncome = 0;
  float SupplyCosts = 0;
  float UpgradeCosts = 0;
  float BillCosts = 0;
  float RentCosts = 0;
  void Clear() { *this = DailyStatisticsData(); }
};

// One finished day's money, kept for the statement's history: the statement's money lines and
// the balance at the end of the day.
struct DailyFinanceData {
  int Day = 0;
  float CheckoutIncome = 0;
  float SupplyCosts = 0;
  float UpgradeCosts = 0;
  float RentCosts = 0;
  float BillCosts = 0;
  float Balance = 0;
};

}  // namespace tillwick
