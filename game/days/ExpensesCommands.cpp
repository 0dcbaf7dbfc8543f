/*
 * Lets the console pay a listed rent or bill and report the state of the running costs. Pay checks
 * the day, the row number and the balance first, then goes through the bills tab's row or straight
 * to ExpensesManager, and finally looks at the list again to see whether the record has gone. The
 * state member reads the same lists, so its order gives the row numbers that bills.pay takes.
 */
#include "game/days/ExpensesCommands.h"

#include <algorithm>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Scene.h"
#include "game/core/CoreCommands.h"
#include "game/core/MoneyManager.h"
#include "game/days/BillItem.h"
#include "game/days/BillsTab.h"
#include "game/days/DayCycleManager.h"
#include "game/days/ExpensesManager.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

// Rounds only the reported figure; a rent record keeps its unrounded amount until PayBill rounds
// it.
Json Money(float amount) { return tw::RoundHalfEven(double(amount), 2); }

Json Records(const ExpensesManager& expenses, const std::vector<PaymentRecord>& list) {
  Json out = Json::array();
  // The due day is worked out, not stored: a record of day 3 with 5 due days reports 8. Empty
  // pointers are left out.
  for (const PaymentRecord& r : list)
    if (r)
      out.push_back({{"day", r->Date}, {"due", r->Date + expenses.BillPaymentDueDate()}, {"amount", Money(r->Amount)}});
  return out;
}

// The N-th row of a list, paid as its Pay button does: only with the money for it.
CommandResult Pay(const CommandArgs& args) {
  ExpensesManager* expenses = ExpensesManager::Instance();
  MoneyManager* money = MoneyManager::Instance();
  if (!expenses || !money) return CommandResult::Fail("there are no bills in this scene");
  // The finished day's figures are recorded already; a payment now would count in no day's.
  if (DayCycleManager* day = DayCycleManager::Instance(); day && day->DayFinished())
    return CommandResult::Fail("the day is finished; bills are paid on the computer during a day");
  const bool rent = args.Text(0) == "rent";
  const auto& list = rent ? expenses->Rents() : expenses->Bills();
  const char* what = rent ? "rent" : "bill";
  long long n = args.Has(1) ? args.Integer(1) : 1;
  if (list.empty()) return CommandResult::Fail(std::string("there is no ") + what + " to pay");
  // Checked while n is still signed: 0 or a negative number would turn into a huge index in the
  // cast below.
  if (n < 1 || n > (long long)list.size())
    return CommandResult::Fail("'" + args.Text(1) + "' is out of range (1 to " + std::to_string(list.size()) + ")");
  // A copy of the shared pointer, not a reference into the list: paying erases the list's entry,
  // and the record is still needed for the search afterwards. Row 2 is index 1.
  PaymentRecord record = list[size_t(n - 1)];
  if (!money->HasMoney(record->Amount))
    return CommandResult::Fail("the balance (" + PlainMoneyText(money->Money()) + ") does not cover the " + what +
                               " of " + PlainMoneyText(record->Amount));
  std::string paid = std::string(what) + " of day " + std::to_string(record->Date) + " (" + PlainMoneyText(record->Amount) + ")";
  // Through the tab's row when the scene has the tab, as a tap on its button.
  BillItem* row = nullptr;
  if (tw::Engine* engine = tw::Engine::Current())
    if (BillsTab* tab = engine->GetScene().FindObjectOfType<BillsTab>())
      for (BillItem* item : rent ? tab->RentItems() : tab->BillItems())
        if (item->Data() == record) row = item;
  // Without a matching row the record is paid directly, and not by force, so a refused booking
  // leaves it listed.
  if (row)
    row->Pay();
  else
    expenses->PayBill(record, false);
  const auto& after = rent ? expenses->Rents() : expenses->Bills();
  // Neither path's result is used above; a record still in the list is what marks the payment as
  // refused.
  if (std::find(after.begin(), after.end(), record) != after.end()) return CommandResult::Fail("the " + paid + " was not paid");
  return CommandResult::Done({"paid the " + paid + "; the balance is " + PlainMoneyText(money->Money())});
}

}  // namespace

void RegisterExpensesCommands(tw::CommandRegistry& registry) {
  registry.Register("bills.pay", "pays the N-th bill or rent (1 first) as its Pay button does",
                    {CommandArg::OneOf("bill|rent", {"bill", "rent"}), CommandArg::Integer("N", true)}, Pay);

  // The electricity meter and whether it runs, today's rent, and the records still to pay.
  registry.AddStateMember("bills", []() -> Json {
    ExpensesManager* expenses = ExpensesManager::Instance();
    // Reported as JSON null, which tells a scene without the manager from one with empty lists.
    if (!expenses) return nullptr;
    return Json{{"meter", Money(expenses->BillAmount())},
                {"running", expenses->IncreasingBills()},
                {"rent", Money(expenses->RentAmount())},
                {"bills", Records(*expenses, expenses->Bills())},
                {"rents", Records(*expenses, expenses->Rents())}};
  });
}

}  // namespace tillwick
