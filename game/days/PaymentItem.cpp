/*
 * Runs the shared part of a payment row: Setup binds a record and fills the texts, and the click
 * on the pay button goes through Pay to the subclass's Settle. The subclass also decides the due
 * days and the sum owed, so the button and Pay test the same amount.
 */
#include "game/days/PaymentItem.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/MoneyManager.h"
#include "game/days/DayCycleManager.h"

namespace tillwick {

PaymentItem::PaymentItem(tw::UIElement& row) : m_Row(&row) {
  // Subscribed under this item, so the destructor can remove it before the captured pointer
  // dangles.
  if (tw::UIButton* pay = PayButton()) pay->onClick.Add(this, [this] { Pay(); });
}

PaymentItem::~PaymentItem() {
  if (tw::UIButton* pay = PayButton()) pay->onClick.RemoveAll(this);
}

int PaymentItem::Today() {
  DayCycleManager* day = DayCycleManager::Instance();
  return day ? day->CurrentDay() : 1;
}

tw::UIText* PaymentItem::Text(const char* name) const {
  tw::UIElement* row = m_Row.Get();
  return row ? row->Find<tw::UIText>(name) : nullptr;
}

tw::UIButton* PaymentItem::PayButton() const {
  tw::UIElement* row = m_Row.Get();
  return row ? row->Find<tw::UIButton>("Pay") : nullptr;
}

void PaymentItem::Setup(std::shared_ptr<PlayerPaymentData> data) {
  m_Data = std::move(data);
  if (!m_Data) return;
  if (tw::UIText* issue = Text("Issue")) issue->SetText("Day " + std::to_string(m_Data->Date));
  // Set before CountDaysLeft, which subtracts today from it: issued on day 3 with 7 due days gives
  // day 10, and on day 8 that leaves 2.
  m_PaymentDueDate = m_Data->Date + DueDays();
  if (tw::UIText* due = Text("Due")) due->SetText("Day " + std::to_string(m_PaymentDueDate));
  CountDaysLeft();
  if (tw::UIText* amount = Text("Amount")) amount->SetText(Extensions::ToMoneyText(Owed(), amount->FontSize));
  CheckDueDate();
  RefreshPayButton();
}

void PaymentItem::RefreshPayButton() {
  tw::UIButton* pay = PayButton();
  if (!pay) return;
  MoneyManager* money = MoneyManager::Instance();
  pay->Interactable = m_Data && money && money->HasMoney(Owed());
}

void PaymentItem::Pay() {
  MoneyManager* money = MoneyManager::Instance();
  // Tested again here, since Pay can be called without the button.
  if (!m_Data || !money || !money->HasMoney(Owed())) return;
  // Keep the record alive through the payment: removing it hands this row back to the pool.
  std::shared_ptr<PlayerPaymentData> data = m_Data;
  Settle(data);
}

}  // namespace tillwick
