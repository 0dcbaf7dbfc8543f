/*
 * Takes and pays off loans from the console and reports the bank's state as JSON. Both commands
 * start with Find, which checks the scene, the day and the loan. They then act through the loan's
 * item in the loans tab if there is one, or else on the BankManager directly, and read the loan's
 * Taken flag afterwards to learn whether it worked.
 */
#include "game/days/BankCommands.h"

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/UISlider.h"
#include "game/core/CoreCommands.h"
#include "game/core/MoneyManager.h"
#include "game/days/BankManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/LoanItem.h"
#include "game/days/LoansTab.h"
#include "game/growth/StoreLevelManager.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

// Rounding is done in double: a float 45.1 widens to about 45.0999985 and would print that way,
// while the rounded value prints as 45.1.
Json Money(float amount) { return tw::RoundHalfEven(double(amount), 2); }

// Without a level manager the level is 1, so loans that require more count as locked.
int StoreLevel() { return StoreLevelManager::Instance() ? StoreLevelManager::Instance()->CurrentLevel() : 1; }

// Null without an engine or a loans tab; callers take null as the sign to work with the bank
// itself.
LoanItem* ItemOf(int loanID) {
  tw::Engine* engine = tw::Engine::Current();
  LoansTab* tab = engine ? engine->GetScene().FindObjectOfType<LoansTab>() : nullptr;
  return tab ? tab->ItemOf(loanID) : nullptr;
}

// What the loans tab shows; without the tab, what it would show for the level now.
LoanStatus StatusOf(const BankManager& bank, const LoanData& loan) {
  if (LoanItem* item = ItemOf(loan.LoanID)) return item->Status();
  if (loan.Taken) return LoanStatus::TAKEN;
  // A loan without a credit has no level to compare and would come out as AVAILABLE, so the report
  // calls this only once it has found the credit.
  const BankCreditSO* credit = bank.Credit(loan.LoanID);
  return credit && StoreLevel() < credit->RequiredPlayerLevel ? LoanStatus::LOCKED : LoanStatus::AVAILABLE;
}

// The bank and the loan a command names, or the reason there is none.
struct Target {
  BankManager* Bank = nullptr;
  LoanRecord Loan;
  const BankCreditSO* Credit = nullptr;
  // Empty means success, and then Bank, Loan and Credit are all set; callers must test it before
  // using them.
  std::string Problem;
};

Target Find(const CommandArgs& args) {
  Target t;
  t.Bank = BankManager::Instance();
  if (!t.Bank || !MoneyManager::Instance()) {
    t.Problem = "there is no bank in this scene";
    return t;
  }
  // The finished day's figures are recorded already; money moved now would count in no day's.
  if (DayCycleManager* day = DayCycleManager::Instance(); day && day->DayFinished()) {
    t.Problem = "the day is finished; loans are handled on the computer during a day";
    return t;
  }
  int id = int(args.Integer(0));
  t.Loan = t.Bank->LoanOf(id);
  // A null credit covers both an unknown id and a loan whose credit is not in the catalogue, so
  // one test serves for both.
  t.Credit = t.Loan ? t.Bank->Credit(id) : nullptr;
  if (!t.Credit) {
    // Names only the loans that have a credit, the ones a command would accept, as in "1, 2, 3".
    std::string ids;
    for (const LoanRecord& loan : t.Bank->Loans())
      if (t.Bank->Credit(loan->LoanID)) ids += (ids.empty() ? "" : ", ") + std::to_string(loan->LoanID);
    t.Problem = "there is no loan " + args.Text(0) + " on offer (the loans are " + (ids.empty() ? "none" : ids) + ")";
  }
  return t;
}

CommandResult Take(const CommandArgs& args) {
  Target t = Find(args);
  if (!t.Problem.empty()) return CommandResult::Fail(t.Problem);
  const std::string& name = t.Credit->CreditName;
  if (t.Loan->Taken)
    return CommandResult::Fail("the " + name + " is already taken (" + std::to_string(t.Loan->RemainingPayments) +
                               " repayments to come)");
  // Stays a long long until the range checks below are done, so a huge number cannot wrap into a
  // valid term when narrowed.
  long long term = args.Integer(1);
  LoanItem* item = ItemOf(t.Loan->LoanID);
  if (item) {
    // As the player would: the item's lock, and a term the slider can pick.
    if (item->Status() == LoanStatus::LOCKED)
      return CommandResult::Fail("the " + name + " is locked until store level " + std::to_string(t.Credit->RequiredPlayerLevel));
    if (tw::UISlider* slider = item->TermSlider()) {
      if (term < (long long)slider->Min() || term > (long long)slider->Max())
        return CommandResult::Fail("TERM must be " + std::to_string(int(slider->Min())) + " to " +
                                   std::to_string(int(slider->Max())) + " days");
      // TakeLoan is given no term, so the slider must hold the chosen one before the call.
      slider->SetValue(float(term));
    }
    item->TakeLoan();
  } else {
    // With no item to ask for its lock, the level is compared here.
    if (StoreLevel() < t.Credit->RequiredPlayerLevel)
      return CommandResult::Fail("the " + name + " is locked until store level " + std::to_string(t.Credit->RequiredPlayerLevel));
    if (term < 1 || term > 100000) return CommandResult::Fail("TERM must be 1 day or more");
    t.Bank->TakeLoan(t.Loan, int(term));
  }
  // The record is shared with the bank, so its flag shows the outcome of either path.
  if (!t.Loan->Taken) return CommandResult::Fail("the " + name + " was not taken");
  // The term is read back from the record, so the reply states what the loan was really given.
  return CommandResult::Done({"took the " + name + ": " + PlainMoneyText(t.Credit->Amount) + " for " +
                              std::to_string(t.Loan->TermLength) + " days, repaid " +
                              PlainMoneyText(t.Credit->DailyPayment(t.Loan->TermLength)) + " a day; the balance is " +
                              PlainMoneyText(MoneyManager::Instance()->Money())});
}

CommandResult PayOff(const CommandArgs& args) {
  Target t = Find(args);
  if (!t.Problem.empty()) return CommandResult::Fail(t.Problem);
  const std::string& name = t.Credit->CreditName;
  if (!t.Loan->Taken) return CommandResult::Fail("the " + name + " is not taken");
  MoneyManager* money = MoneyManager::Instance();
  // Worked out before paying, while the loan still runs, because the check, the refusal and the
  // final reply all use this figure.
  float amount = t.Bank->EarlyPayOffAmount(*t.Loan);
  if (!money->HasMoney(amount))
    return CommandResult::Fail("the balance (" + PlainMoneyText(money->Money()) + ") does not cover the pay-off of " +
                               PlainMoneyText(amount));
  if (LoanItem* item = ItemOf(t.Loan->LoanID))
    item->PayOffEarly();
  else
    t.Bank->PayOffEarly(t.Loan);
  // A loan that is still taken means the pay-off did not go through, whichever path was used.
  if (t.Loan->Taken) return CommandResult::Fail("the " + name + " was not paid off");
  return CommandResult::Done({"paid the " + name + " off for " + PlainMoneyText(amount) + "; the balance is " +
                              PlainMoneyText(money->Money())});
}

}  // namespace

void RegisterBankCommands(tw::CommandRegistry& registry) {
  registry.Register("loan.take", "takes a loan for TERM days, as its Take button on the computer does",
                    {CommandArg::Integer("ID"), CommandArg::Integer("TERM")}, Take);
  registry.Register("loan.payoff", "pays a running loan off early, as its Pay Off button on the computer does",
                    {CommandArg::Integer("ID")}, PayOff);

  // The bank is looked up at each report, so registering needs no scene, and a scene without a
  // bank reports null.
  registry.AddStateMember("loans", []() -> Json {
    BankManager* bank = BankManager::Instance();
    if (!bank) return nullptr;
    Json offers = Json::array();
    for (const LoanRecord& loan : bank->Loans()) {
      const BankCreditSO* credit = bank->Credit(loan->LoanID);
      Json o{{"id", loan->LoanID}};
      if (credit) {
        o["name"] = credit->CreditName;
        o["status"] = LoanStatusName(StatusOf(*bank, *loan));
        o["amount"] = Money(credit->Amount);
        o["rate"] = credit->DailyInterestPercent;
        o["level"] = credit->RequiredPlayerLevel;
      } else {
        o["name"] = nullptr;
        o["status"] = "UNKNOWN";  // kept in the save; its credit is not in the catalogue
      }
      o["term"] = loan->TermLength;
      o["remaining"] = loan->RemainingPayments;
      // Only a running loan with a known credit has a pay-off sum; for others the key is absent,
      // not zero.
      if (loan->Taken && credit) o["payoff"] = Money(bank->EarlyPayOffAmount(*loan));
      offers.push_back(o);
    }
    Json repayments = Json::array();
    // The due and automatic days are asked of the bank, as the record gives only its own date.
    for (const PaymentRecord& r : bank->LoanRepayments())
      repayments.push_back({{"day", r->Date},
                            {"due", bank->DueDay(*r)},
                            {"auto", bank->AutoPayDay(*r)},
                            {"amount", Money(r->Amount)},
                            {"fee", Money(r->LatePaymentFee)},
                            {"total", Money(r->TotalAmount())}});
    // The totals are the bank's own figures, not sums of the rounded entries above, so the two can
    // differ by cents.
    return Json{{"offers", offers},
                {"repayments", repayments},
                {"loans_taken", bank->TakenLoanCount()},
                {"payments_remaining", bank->PaymentsRemaining()},
                {"late_fee", Money(bank->TotalLatePaymentFee())},
                {"total_debt", Money(bank->TotalDebt())}};
  });
}

}  // namespace tillwick
