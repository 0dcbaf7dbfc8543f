/*
 * Fills in what a payment row needs to know about a bill or rent: the days allowed and the
 * settling go through the expenses manager, the sum owed comes from the record.
 */
#include "game/days/BillItem.h"

#include "engine/ui/UIText.h"
#include "game/days/ExpensesManager.h"

namespace tillwick {

BillItem::BillItem(tw::UIElement& row, tw::Color defaultColor, tw::Color closeColor)
    : PaymentItem(row), m_DefaultColor(defaultColor), m_CloseColor(closeColor) {}

int BillItem::DueDays() const {
  ExpensesManager* expenses = ExpensesManager::Instance();
  return expenses ? expenses->BillPaymentDueDate() : 0;
}

// Zero while the row holds no record, as after Setup(nullptr).
double BillItem::Owed() const { return m_Data ? m_Data->Amount : 0.0; }

void BillItem::Settle(const std::shared_ptr<PlayerPaymentData>& data) {
  if (ExpensesManager* expenses = ExpensesManager::Instance()) expenses->PayBill(data, false);
}

void BillItem::CheckDueDate() {
  CountDaysLeft();
  tw::UIText* text = Text("DaysLeft");
  if (!text) return;
  const int left = TimeToPaymentDueDate();
  if (left == 0) {
    text->SetText("(Today)");
    text->TextColor = m_CloseColor;
  } else if (left == 1) {
    text->SetText("(Tomorrow)");
    text->TextColor = m_DefaultColor;
  } else {
    // Zero was caught above, so only a negative count takes the close colour in this branch.
    text->SetText("(" + std::to_string(left) + " days left)");
    text->TextColor = left <= 0 ? m_CloseColor : m_DefaultColor;
  }
}

}  // namespace tillwick
