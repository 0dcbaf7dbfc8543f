#pragma once
// The bank: the loans the computer offers and the repayments they issue. Each offered loan has one
// saved record (Progression.LoanDatas); a taken loan issues one repayment of an equal share plus a
// day's interest at the end of every day until its term is used up, and each repayment waits in
// the saved Expenses.LoanRepayments list until it is paid on the payments tab or, some days past
// due, by force at the start of a day. Late fees are the bank's: it sets every outstanding
// repayment's fee from the day number at start-up, each morning before anything is paid, and just
// before any payment, so what is paid is what is due that day whatever the screens show.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"
#include "game/core/BankCreditSO.h"
#include "game/core/SaveDataFinance.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class DayCycleManager;
struct ExpensesData;
struct ProgressionContainer;

using PaymentRecord = std::shared_ptr<PlayerPaymentData>;
using LoanRecord = std::shared_ptr<LoanData>;

class BankManager : public tw::Singleton<BankManager> {
 public:
  BankManager();
  ~BankManager() override;

  void Configure(tw::FieldReader& fields);

  tw::Event<int> onTakenLoan;      // (loan ID)
  tw::Event<int> onCompletedLoan;  // (loan ID): the last repayment was issued, or it was paid off
  // Raised when the manager is disabled; its listeners are dropped right after.
  tw::Event<> onDisabled;
  // A repayment was issued (true) or paid (false).
  tw::Event<PaymentRecord, bool> OnLoanBillDataChanged;

  // The saved loan records, in the order the tab shows them, and the outstanding repayments.
  const std::vector<LoanRecord>& Loans() const;
  const std::vector<PaymentRecord>& LoanRepayments() const;
  // The offers of the scene (m_Loans), from which a new game's loan records are made.
  const std::vector<std::shared_ptr<const BankCreditSO>>& OfferedLoans() const { return m_Loans; }

  float LatePaymentFeePenaltyPercentage() const { return m_LatePaymentFeePenaltyPercentage; }
  int RepaymentDueDate() const { return m_RepaymentsDueDate; }
  int AutoPayingRepaymentsDueDate() const { return m_AutoPayingRepaymentsDueDate; }
  // Tests and tools: the fee fraction and the two day counts; the fees follow at once.
  void SetRepaymentTerms(float penaltyFraction, int dueDays, int autoPayingDays);

  int TakenLoanCount() const;
  // Repayments still to be issued by the running loans, plus those issued and not paid.
  int PaymentsRemaining() const;
  float TotalLatePaymentFee() const;
  float TotalDebt() const;

  // The credit of a loan record by its ID, from the catalogue; null (silently: start-up logged
  // it) for a saved loan whose credit is gone.
  const BankCreditSO* Credit(int loanID) const;
  LoanRecord LoanOf(int loanID) const;
  // The repayment's due day, and its days past it (0 until the due day has passed).
  int DueDay(const PlayerPaymentData& repayment) const { return repayment.Date + m_RepaymentsDueDate; }
  int DaysPastDue(const PlayerPaymentData& repayment) const;
  // Paid automatically from the start of this day on.
  int AutoPayDay(const PlayerPaymentData& repayment) const { return DueDay(repayment) + m_AutoPayingRepaymentsDueDate; }
  // What paying a running loan off costs now, in cents: the remaining principal and two days'
  // interest, rounded half to even like every amount paid. 0 for a loan not running.
  float EarlyPayOffAmount(const LoanData& loan) const;

  // Sets every outstanding repayment's fee for today: amount × days past due × the fraction,
  // rounded to cents, never compounded.
  void UpdateLateFees();

  // Takes a loan that is not running for `termLength` days: books its amount as loan income and
  // starts the term. False (nothing done) for a running loan, an unknown credit or a term below
  // 1. Whether the store level allows it is the loans tab's lock.
  bool TakeLoan(const LoanRecord& loan, int termLength);
  // Pays a running loan off when the money covers EarlyPayOffAmount; repayments already issued
  // stay to be paid. False when nothing was paid.
  bool PayOffEarly(const LoanRecord& loan);

  // The morning's automatic payment: pays by force every repayment whose automatic day has come,
  // in list order, and returns them.
  std::vector<PaymentRecord> OverdueRepayments();
  // Pays an outstanding repayment: its fee brought up to today, the total rounded to cents and
  // booked as a loan payment, the record removed. By force the booking applies even below zero;
  // otherwise a refused booking keeps the record. False when nothing was paid (also for a record
  // that is not outstanding).
  bool PayRepayment(const PaymentRecord& data, bool byForce);
  void RemoveBill(const PaymentRecord& data);
  // The loan is no longer running: its record is reset and it can be taken again.
  void CompleteLoan(const LoanRecord& data);
  // The day's end: every running loan issues its repayment for the day, and completes with its
  // last one.
  void TryAddingLoanBills();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  int CurrentDay() const;
  void UpdateLateFee(PlayerPaymentData& repayment) const;
  void ResolveLoans();
  void BuildOrRepairLoanRecords();
  void Subscribe();
  void UnsubscribeFromDay();

  // Editor values.
  std::vector<int> m_LoanIDs;  // the offers by credit ID; none: every credit of the catalogue
  float m_LatePaymentFeePenaltyPercentage = 0;
  int m_RepaymentsDueDate = 0;
  int m_AutoPayingRepaymentsDueDate = 0;

  std::vector<std::shared_ptr<const BankCreditSO>> m_Loans;
  // The save game's own lists (its containers reset in place, so these stay the live ones).
  std::vector<LoanRecord>* m_LoanDatas = nullptr;
  std::vector<PaymentRecord>* m_LoanBillDatas = nullptr;
  DayCycleManager* m_Day = nullptr;
  std::unique_ptr<ProgressionContainer> m_LocalProgression;  // without a save game
  std::unique_ptr<ExpensesData> m_LocalExpenses;
};

}  // namespace tillwick
