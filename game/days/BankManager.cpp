#include "game/days/BankManager.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Rounding.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"

namespace tillwick {

namespace {
// The ledger's booking of a repayment or pay-off. By force it applies whatever the balance (the
// morning's automatic payment); otherwise false when the ledger refused it.
bool BookLoanPayment(MoneyManager& money, float amount, bool byForce) {
  if (byForce) {
    money.MoneyTransitionByForce(-amount, MoneyManager::TransitionType::LOAN_PAYMENT);
    return true;
  }
  return money.MoneyTransition(-amount, MoneyManager::TransitionType::LOAN_PAYMENT);
}
}  // namespace

BankManager::BankManager()
    : m_LocalProgression(std::make_unique<ProgressionContainer>()), m_LocalExpenses(std::make_unique<ExpensesData>()) {
  m_LoanDatas = &m_LocalProgression->LoanDatas;
  m_LoanBillDatas = &m_LocalExpenses->LoanRepayments;
}
BankManager::~BankManager() = default;

void BankManager::Configure(tw::FieldReader& f) {
  f.Read("m_Loans", m_LoanIDs);
  f.Read("m_LatePaymentFeePenaltyPercentage", m_LatePaymentFeePenaltyPercentage);
  f.Read("m_RepaymentsDueDate", m_RepaymentsDueDate);
  f.Read("m_AutoPayingRepaymentsDueDate", m_AutoPayingRepaymentsDueDate);
  if (!(m_LatePaymentFeePenaltyPercentage >= 0))
    f.Fail("m_LatePaymentFeePenaltyPercentage", "must be a fraction of 0 or more");
  if (m_RepaymentsDueDate < 0) f.Fail("m_RepaymentsDueDate", "must be 0 days or more");
  if (m_AutoPayingRepaymentsDueDate < 0) f.Fail("m_AutoPayingRepaymentsDueDate", "must be 0 days or more");
}

const std::vector<LoanRecord>& BankManager::Loans() const { return *m_LoanDatas; }
const std::vector<PaymentRecord>& BankManager::LoanRepayments() const { return *m_LoanBillDatas; }

void BankManager::SetRepaymentTerms(float penaltyFraction, int dueDays, int autoPayingDays) {
  m_LatePaymentFeePenaltyPercentage = std::max(0.0f, penaltyFraction);
  m_RepaymentsDueDate = std::max(0, dueDays);
  m_AutoPayingRepaymentsDueDate = std::max(0, autoPayingDays);
  UpdateLateFees();
}

// ---- Life ----

void BankManager::Awake() {
  if (SaveManager* save = SaveManager::Instance()) {
    m_LoanDatas = &save->Progression.LoanDatas;
    m_LoanBillDatas = &save->Expenses.LoanRepayments;
  }
  ResolveLoans();
  BuildOrRepairLoanRecords();
}

// The day clock may wake after this, so subscribing is tried again at start.
void BankManager::OnEnable() {
  if (HasStarted()) Subscribe();
}

// Today's fees once the day clock has woken (and repaired a damaged day number); the bank starts
// before its tabs, so they show these.
void BankManager::Start() {
  UpdateLateFees();
  Subscribe();
}

void BankManager::OnDisable() {
  UnsubscribeFromDay();
  onDisabled.Invoke();
  onTakenLoan.Clear();
  onCompletedLoan.Clear();
  OnLoanBillDataChanged.Clear();
  onDisabled.Clear();
}

void BankManager::Subscribe() {
  if (m_Day || !(m_Day = DayCycleManager::Instance())) return;
  m_Day->OnDayFinished.Add(this, &BankManager::TryAddingLoanBills, DayFinishedOrder::LOAN_REPAYMENTS);
  m_Day->OnStartedNewDay.Add(this, &BankManager::UpdateLateFees, NewDayOrder::LOAN_LATE_FEES);
  m_Day->OnDisabled.Add(this, &BankManager::UnsubscribeFromDay);
}

void BankManager::UnsubscribeFromDay() {
  if (!m_Day) return;
  m_Day->OnDayFinished.RemoveAll(this);
  m_Day->OnStartedNewDay.RemoveAll(this);
  m_Day->OnDisabled.RemoveAll(this);
  m_Day = nullptr;
}

int BankManager::CurrentDay() const {
  if (DayCycleManager* day = DayCycleManager::Instance()) return day->CurrentDay();
  if (SaveManager* save = SaveManager::Instance()) return save->Progression.CurrentDay;
  return 1;
}

// The scene's offers by ID; without a list, every credit of the catalogue in its order.
void BankManager::ResolveLoans() {
  m_Loans.clear();
  IDManager* ids = IDManager::Instance();
  if (!ids) return;
  if (m_LoanIDs.empty()) {
    m_Loans = ids->Loans();
    return;
  }
  for (int id : m_LoanIDs) {
    auto it = std::find_if(ids->Loans().begin(), ids->Loans().end(), [&](const auto& c) { return c->ID == id; });
    if (it != ids->Loans().end())
      m_Loans.push_back(*it);
    else
      ids->BankCreditSO(id);  // logs the missing credit
  }
}

// A new game gets one record per offer. A saved list is used as it is, never extended with
// offers added since; records it holds for credits the catalogue no longer has are kept (the
// player's data) but offered nowhere, and a running loan saved without a usable term gets one.
void BankManager::BuildOrRepairLoanRecords() {
  std::vector<LoanRecord>& loans = *m_LoanDatas;
  if (loans.empty()) {
    for (const auto& credit : m_Loans) {
      auto record = std::make_shared<LoanData>();
      record->LoanID = credit->ID;
      loans.push_back(record);
    }
    return;
  }
  for (const LoanRecord& loan : loans) {
    if (!Credit(loan->LoanID)) {
      tw::Log::Warning("BankManager: the saved loan " + std::to_string(loan->LoanID) +
                       " has no credit in the catalogue; it is kept and not offered");
      continue;
    }
    if (loan->Taken && loan->TermLength < 1) {
      int term = std::max(1, loan->RemainingPayments);
      tw::Log::Warning("BankManager: the running loan " + std::to_string(loan->LoanID) + " was saved with a term of " +
                       std::to_string(loan->TermLength) + " days; it runs on with " + std::to_string(term));
      loan->TermLength = term;
    }
  }
}

// ---- Reading ----

const BankCreditSO* BankManager::Credit(int loanID) const {
  if (IDManager* ids = IDManager::Instance()) {
    for (const auto& credit : ids->Loans())
      if (credit->ID == loanID) return credit.get();
    return nullptr;
  }
  for (const auto& credit : m_Loans)
    if (credit->ID == loanID) return credit.get();
  return nullptr;
}

LoanRecord BankManager::LoanOf(int loanID) const {
  for (const LoanRecord& loan : Loans())
    if (loan->LoanID == loanID) return loan;
  return nullptr;
}

int BankManager::TakenLoanCount() const {
  return int(std::count_if(Loans().begin(), Loans().end(), [](const LoanRecord& l) { return l->Taken; }));
}

int BankManager::PaymentsRemaining() const {
  int remaining = int(LoanRepayments().size());
  for (const LoanRecord& loan : Loans())
    if (loan->Taken) remaining += std::max(0, loan->RemainingPayments);
  return remaining;
}

float BankManager::TotalLatePaymentFee() const {
  float total = 0;
  for (const PaymentRecord& r : LoanRepayments()) total += r->LatePaymentFee;
  return total;
}

float BankManager::TotalDebt() const {
  float total = 0;
  for (const LoanRecord& loan : Loans())
    if (loan->Taken)
      if (const BankCreditSO* credit = Credit(loan->LoanID))
        total += credit->RemainingPayment(loan->TermLength, std::max(0, loan->RemainingPayments));
  for (const PaymentRecord& r : LoanRepayments()) total += r->TotalAmount();
  return total;
}

int BankManager::DaysPastDue(const PlayerPaymentData& repayment) const {
  return std::max(0, CurrentDay() - DueDay(repayment));
}

// Rounded: the unrounded formula leaves fractions of a cent (1000 over 3 days), which no label
// shows and no button could match.
float BankManager::EarlyPayOffAmount(const LoanData& loan) const {
  const BankCreditSO* credit = loan.Taken ? Credit(loan.LoanID) : nullptr;
  if (!credit) return 0;
  return tw::RoundMoney(credit->EarlyPayOffAmount(loan.TermLength, std::max(0, loan.RemainingPayments)));
}

// ---- Fees ----

void BankManager::UpdateLateFees() {
  for (const PaymentRecord& r : LoanRepayments()) UpdateLateFee(*r);
}

void BankManager::UpdateLateFee(PlayerPaymentData& repayment) const {
  int late = DaysPastDue(repayment);
  repayment.LatePaymentFee =
      late > 0 ? tw::RoundMoney(repayment.Amount * float(late) * m_LatePaymentFeePenaltyPercentage) : 0.0f;
}

// ---- Taking and paying off ----

bool BankManager::TakeLoan(const LoanRecord& loan, int termLength) {
  if (!loan || loan->Taken || termLength < 1) return false;
  const BankCreditSO* credit = Credit(loan->LoanID);
  if (!credit) return false;
  if (MoneyManager* money = MoneyManager::Instance())
    money->MoneyTransition(credit->Amount, MoneyManager::TransitionType::LOAN_INCOME);
  loan->TermLength = termLength;
  loan->RemainingPayments = termLength;
  loan->Taken = true;
  onTakenLoan.Invoke(loan->LoanID);
  return true;
}

bool BankManager::PayOffEarly(const LoanRecord& loan) {
  if (!loan || !loan->Taken) return false;
  MoneyManager* money = MoneyManager::Instance();
  float amount = EarlyPayOffAmount(*loan);
  if (!money || !money->HasMoney(amount)) return false;
  if (!BookLoanPayment(*money, amount, false)) return false;
  CompleteLoan(loan);
  return true;
}

void BankManager::CompleteLoan(const LoanRecord& data) {
  if (!data) return;
  data->Reset();
  onCompletedLoan.Invoke(data->LoanID);
}

// ---- Repayments ----

void BankManager::TryAddingLoanBills() {
  int today = CurrentDay();
  // A snapshot: a listener of the events below may not change the list under this loop.
  std::vector<LoanRecord> loans = Loans();
  for (const LoanRecord& loan : loans) {
    if (!loan->Taken) continue;
    if (loan->RemainingPayments <= 0) {
      CompleteLoan(loan);
      continue;
    }
    const BankCreditSO* credit = Credit(loan->LoanID);
    if (!credit) continue;  // logged at start-up; its record waits for its credit to come back
    auto repayment = std::make_shared<PlayerPaymentData>();
    repayment->Amount = credit->DailyPayment(loan->TermLength);
    repayment->Date = today;
    repayment->PaymentType = PlayerPaymentType::LOAN;
    repayment->LatePaymentFee = 0;
    m_LoanBillDatas->push_back(repayment);
    loan->RemainingPayments -= 1;
    if (loan->RemainingPayments <= 0) CompleteLoan(loan);
    OnLoanBillDataChanged.Invoke(repayment, true);
  }
}

bool BankManager::PayRepayment(const PaymentRecord& data, bool byForce) {
  if (!data) return false;
  const std::vector<PaymentRecord>& list = LoanRepayments();
  if (std::find(list.begin(), list.end(), data) == list.end()) return false;
  UpdateLateFee(*data);
  float total = tw::RoundMoney(data->TotalAmount());
  MoneyManager* money = MoneyManager::Instance();
  if (!money || !BookLoanPayment(*money, total, byForce)) return false;
  RemoveBill(data);
  return true;
}

void BankManager::RemoveBill(const PaymentRecord& data) {
  std::vector<PaymentRecord>& list = *m_LoanBillDatas;
  auto it = std::find(list.begin(), list.end(), data);
  if (it == list.end()) return;
  PaymentRecord keep = *it;  // alive through the listeners, whatever the caller holds
  list.erase(it);
  OnLoanBillDataChanged.Invoke(keep, false);
}

std::vector<PaymentRecord> BankManager::OverdueRepayments() {
  UpdateLateFees();
  int today = CurrentDay();
  // Each payment removes its record, so the list is walked on a copy.
  std::vector<PaymentRecord> due;
  for (const PaymentRecord& r : LoanRepayments())
    if (today >= AutoPayDay(*r)) due.push_back(r);
  std::vector<PaymentRecord> paid;
  for (const PaymentRecord& r : due)
    if (PayRepayment(r, true)) paid.push_back(r);
  return paid;
}

}  // namespace tillwick
