#include "game/days/LoanRepaymentItem.h"

#include "engine/runtime/Rounding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/MoneyManager.h"
#include "game/days/BankManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/LoanTexts.h"

namespace tillwick {

namespace {
int Today() {
  DayCycleManager* day = DayCycleManager::Instance();
  return day ? day->CurrentDay() : 1;
}
int DueDays() {
  BankManager* bank = BankManager::Instance();
  return bank ? bank->RepaymentDueDate() : 0;
}
}  // namespace

LoanRepaymentItem::LoanRepaymentItem(tw::UIElement& row, DueColors colors) : m_Row(&row), m_Colors(colors) {
  if (tw::UIButton* pay = PayButton()) pay->onClick.Add(this, [this] { Pay(); });
}

LoanRepaymentItem::~LoanRepaymentItem() {
  if (tw::UIButton* pay = PayButton()) pay->onClick.RemoveAll(this);
}

tw::UIText* LoanRepaymentItem::Text(const char* name) const {
  tw::UIElement* row = m_Row.Get();
  return row ? row->Find<tw::UIText>(name) : nullptr;
}

tw::UIButton* LoanRepaymentItem::PayButton() const {
  tw::UIElement* row = m_Row.Get();
  return row ? row->Find<tw::UIButton>("Pay") : nullptr;
}

void LoanRepaymentItem::Setup(std::shared_ptr<PlayerPaymentData> data) {
  m_Data = std::move(data);
  if (!m_Data) return;
  if (tw::UIText* issue = Text("Issue")) issue->SetText("Day " + std::to_string(m_Data->Date));
  m_PaymentDueDate = m_Data->Date + DueDays();
  if (tw::UIText* due = Text("Due")) due->SetText("Day " + std::to_string(m_PaymentDueDate));
  CheckDueDate();
}

void LoanRepaymentItem::CheckDueDate() {
  if (!m_Data) return;
  m_TimeToPaymentDueDate = m_PaymentDueDate - Today();
  if (tw::UIText* text = Text("DaysLeft")) {
    text->SetText(RepaymentDueText(m_TimeToPaymentDueDate));
    switch (RepaymentDueTone(m_TimeToPaymentDueDate)) {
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

void LoanRepaymentItem::RefreshPayButton() {
  tw::UIButton* pay = PayButton();
  if (!pay) return;
  MoneyManager* money = MoneyManager::Instance();
  pay->Interactable = m_Data && money && money->HasMoney(tw::RoundMoney(m_Data->TotalAmount()));
}

void LoanRepaymentItem::Pay() {
  MoneyManager* money = MoneyManager::Instance();
  BankManager* bank = BankManager::Instance();
  if (!m_Data || !money || !bank || !money->HasMoney(tw::RoundMoney(m_Data->TotalAmount()))) return;
  // Keep the record alive through the payment: removing it hands this row back to the pool.
  std::shared_ptr<PlayerPaymentData> data = m_Data;
  bank->PayRepayment(data, false);
}

}  // namespace tillwick
