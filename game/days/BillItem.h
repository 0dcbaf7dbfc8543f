#pragma once
// One row of the bills tab: the record's issue day, due day, days left and amount, and a pay
// button that is usable while the money covers the amount. Rows are pooled with their list's
// rows; Setup binds a row to another record.
#include <memory>

#include "engine/runtime/Math.h"
#include "engine/ui/UIElement.h"
#include "game/core/SaveDataFinance.h"

namespace tw {
class UIButton;
class UIText;
}  // namespace tw

namespace tillwick {

class BillItem {
 public:
  // The row's parts are found by name: "Issue", "Due", "DaysLeft", "Amount" and the button "Pay".
  BillItem(tw::UIElement& row, tw::Color defaultColor, tw::Color closeColor);
  ~BillItem();
  BillItem(const BillItem&) = delete;
  BillItem& operator=(const BillItem&) = delete;

  void Setup(std::shared_ptr<PlayerPaymentData> data);
  // The days-left text and its colour, against today.
  void CheckDueDate();
  // Usable exactly while the money is at least the amount.
  void RefreshPayButton();
  void Pay();

  const std::shared_ptr<PlayerPaymentData>& Data() const { return m_Data; }
  int PaymentDueDate() const { return m_PaymentDueDate; }
  int TimeToPaymentDueDate() const { return m_TimeToPaymentDueDate; }
  tw::UIElement* Row() const { return m_Row.Get(); }
  tw::UIButton* PayButton() const;
  tw::UIText* Text(const char* name) const;

 private:
  tw::UIElement::Ref m_Row;
  tw::Color m_DefaultColor;
  tw::Color m_CloseColor;
  std::shared_ptr<PlayerPaymentData> m_Data;
  int m_PaymentDueDate = 0;
  int m_TimeToPaymentDueDate = 0;
};

}  // namespace tillwick
