#include "game/days/BillItem.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/MoneyManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/ExpensesManager.h"

namespace tillwick {

namespace {
int Today() {
  DayCycleManager* day = DayCycleManager::Instance();
  return day ? day->CurrentDay() : 1;
}
int DueDays() {
  ExpensesManager* expenses = ExpensesManager::Instance();
  return expenses ? expenses->BillPaymentDueDate() : 0;
}
}  // namespace

BillItem::BillItem(tw::UIElement& row, tw::Color defaultColor, tw::Color closeColor)
    : m_Row(&row), m_DefaultColor(defaultColor), m_CloseColor(closeColor) {
  if (tw::UIButton* pay = PayButton()) pay->onClick.Add(this, [this] { Pay(); });
}

BillItem::~BillItem() {
  if (tw::UIButton* pay = PayButton()) pay->onClick.RemoveAll(this);
}

tw::UIText* BillItem::Text(const char* name) const {
  tw::UIElement* row = m_Row.Get();
  return row ? row->Find<tw::UIText>(name) : nullptr;
}

tw::UIButton* BillItem::PayButton() const {
  tw::UIElement* row = m_Row.Get();
  return row ? row->Find<tw::UIButton>("Pay") : nullptr;
}

void BillItem::Setup(std::shared_ptr<PlayerPaymentData> data) {
  m_Data = std::move(data);
  if (!m_Data) return;
  if (tw::UIText* issue = Text("Issue")) issue->SetText("Day " + std::to_string(m_Data->Date));
  m_PaymentDueDate = m_Data->Date + DueDays();
  if (tw::UIText* due = Text("Due")) due->SetText("Day " + std::to_string(m_PaymentDueDate));
  m_TimeToPaymentDueDate = m_PaymentDueDate - Today();
  if (tw::UIText* amount = Text("Amount")) amount->SetText(Extensions::ToMoneyText(m_Data->Amount, amount->FontSize));
  CheckDueDate();
  RefreshPayButton();
}

void BillItem::CheckDueDate() {
  m_TimeToPaymentDueDate = m_PaymentDueDate - Today();
  tw::UIText* text = Text("DaysLeft");
  if (!text) return;
  if (m_TimeToPaymentDueDate == 0) {
    text->SetText("(Today)");
    text->TextColor = m_CloseColor;
  } else if (m_TimeToPaymentDueDate == 1) {
    text->SetText("(Tomorrow)");
    text->TextColor = m_DefaultColor;
  } else {
    text->SetText("(" + std::to_string(m_TimeToPaymentDueDate) + " days left)");
    text->TextColor = m_TimeToPaymentDueDate <= 0 ? m_CloseColor : m_DefaultColor;
  }
}

void BillItem::RefreshPayButton() {
  tw::UIButton* pay = PayButton();
  if (!pay) return;
  MoneyManager* money = MoneyManager::Instance();
  pay->Interactable = m_Data && money && money->HasMoney(m_Data->Amount);
}

void BillItem::Pay() {
  MoneyManager* money = MoneyManager::Instance();
  ExpensesManager* expenses = ExpensesManager::Instance();
  if (!m_Data || !money || !expenses || !money->HasMoney(m_Data->Amount)) return;
  // Keep the record alive through the payment: removing it hands this row back to the pool.
  std::shared_ptr<PlayerPaymentData> data = m_Data;
  expenses->PayBill(data, false);
}

}  // namespace tillwick
