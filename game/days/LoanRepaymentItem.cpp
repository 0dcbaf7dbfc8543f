/*
 * Supplies the loan half of a payment row: the base class binds the record, checks the money and
 * handles the click, and calls down here for the due days, the sum owed and the settling. The bank
 * gives the due period and takes the payment; the fee and total come from the record.
 */
#include "game/days/LoanRepaymentItem.h"

#include "engine/runtime/Rounding.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/days/BankManager.h"
#include "game/days/LoanTexts.h"

namespace tillwick {

LoanRepaymentItem::LoanRepaymentItem(tw::UIElement& row, DueColors colors) : PaymentItem(row), m_Colors(colors) {}

int LoanRepaymentItem::DueDays() const {
  BankManager* bank = BankManager::Instance();
  return bank ? bank->RepaymentDueDate() : 0;
}

// In cents, so the money check works on a rounded figure; 0 while no record is bound.
double LoanRepaymentItem::Owed() const { return m_Data ? tw::RoundMoney(m_Data->TotalAmount()) : 0.0; }

void LoanRepaymentItem::Settle(const std::shared_ptr<PlayerPaymentData>& data) {
  if (BankManager* bank = BankManager::Instance()) bank->PayRepayment(data, false);
}

// Setup calls this after working out the due date. The days are recounted first, as today may have
// moved on since. With 3 days left the text is Default, with 1 or 0 Close, from -1 down Overdue.
void LoanRepaymentItem::CheckDueDate() {
  if (!m_Data) return;
  CountDaysLeft();
  if (tw::UIText* text = Text("DaysLeft")) {
    const int left = TimeToPaymentDueDate();
    text->SetText(RepaymentDueText(left));
    switch (RepaymentDueTone(left)) {
      case DueTone::DEFAULT: text->TextColor = m_Colors.Default; break;
      case DueTone::CLOSE: text->TextColor = m_Colors.Close; break;
      case DueTone::OVERDUE: text->TextColor = m_Colors.Overdue; break;
    }
  }
  RefreshAmounts();
}

// The fee is the bank's (it sets it each morning); the row only shows it.
void LoanRepaymentItem::RefreshAmounts() {
  if (tw::UIText* fee = Text("Fee")) {
    fee->SetText(Extensions::ToMoneyText(m_Data->LatePaymentFee, fee->FontSize));
    fee->TextColor = m_Data->LatePaymentFee == 0 ? m_Colors.Default : m_Colors.Close;
  }
  if (tw::UIText* amount = Text("Amount")) amount->SetText(Extensions::ToMoneyText(m_Data->TotalAmount(), amount->FontSize));
  RefreshPayButton();
}

}  // namespace tillwick
