#include "game/days/AutoPaymentManager.h"

#include "engine/content/FieldReader.h"
#include "game/days/AutoPaidBillsCanvas.h"
#include "game/days/BankManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/ExpensesManager.h"

namespace tillwick {

void AutoPaymentManager::Configure(tw::FieldReader& f) { f.ReadComponent("m_AutoPaidBillsCanvas", m_AutoPaidBillsCanvas); }

// The subscription ends with this component.
void AutoPaymentManager::Start() {
  if (!m_AutoPaidBillsCanvas) m_AutoPaidBillsCanvas = GetComponent<AutoPaidBillsCanvas>();
  if (DayCycleManager* day = DayCycleManager::Instance())
    day->OnStartedNewDay.Add(this, &AutoPaymentManager::CheckOverdues, NewDayOrder::AUTOMATIC_PAYMENT);
}

void AutoPaymentManager::CheckOverdues() {
  std::vector<PaymentRecord> paid;
  // 1. Rents and electricity bills past their due day: bills first, then rents, in list order.
  if (ExpensesManager* expenses = ExpensesManager::Instance()) paid = expenses->OverdueBills();
  // 2. Loan instalments whose automatic day has come, paid by force after the bills.
  if (BankManager* bank = BankManager::Instance()) {
    std::vector<PaymentRecord> repayments = bank->OverdueRepayments();
    paid.insert(paid.end(), repayments.begin(), repayments.end());
  }
  // 3. The day's staff wages, last.
  if (m_AutoPaidBillsCanvas) m_AutoPaidBillsCanvas->ShowAutoPaidBills(paid);
}

}  // namespace tillwick
