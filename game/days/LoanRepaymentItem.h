#pragma once
// One row of the bank's payments tab: a repayment's issue day, due day and how near it is, the
// late fee the bank has set on it, what paying it costs now and a pay button that is usable while
// the money covers that. Rows are pooled with their list's rows; Setup binds a row to another
// repayment.
#include <memory>

#include "engine/runtime/Math.h"
#include "engine/ui/UIElement.h"
#include "game/core/SaveDataFinance.h"

namespace tw {
class UIButton;
class UIText;
}  // namespace tw

namespace tillwick {

struct DueColors {
  tw::Color Default{0.17f, 0.2f, 0.25f, 1};
  tw::Color Close{0.72f, 0.47f, 0.12f, 1};
  tw::Color Overdue{0.71f, 0.22f, 0.17f, 1};
};

class LoanRepaymentItem {
 public:
  // The row's parts are found by name: "Issue", "Due", "DaysLeft", "Fee", "Amount" and the
  // button "Pay".
  LoanRepaymentItem(tw::UIElement& row, DueColors colors);
  ~LoanRepaymentItem();
  LoanRepaymentItem(const LoanRepaymentItem&) = delete;
  LoanRepaymentItem& operator=(const LoanRepaymentItem&) = delete;

  void Setup(std::shared_ptr<PlayerPaymentData> data);
  // The days text and its colour against today, then the fee and the total the bank holds.
  void CheckDueDate();
  // Usable exactly while the money covers the total, in cents as it is paid.
  void RefreshPayButton();
  void Pay();

  const std::shared_ptr<PlayerPaymentData>& Data() const { return m_Data; }
  int PaymentDueDate() const { return m_PaymentDueDate; }
  int TimeToPaymentDueDate() const { return m_TimeToPaymentDueDate; }
  tw::UIElement* Row() const { return m_Row.Get(); }
  tw::UIButton* PayButton() const;
  tw::UIText* Text(const char* name) const;

 private:
  void RefreshAmounts();

  tw::UIElement::Ref m_Row;
  DueColors m_Colors;
  std::shared_ptr<PlayerPaymentData> m_Data;
  int m_PaymentDueDate = 0;
  int m_TimeToPaymentDueDate = 0;
};

}  // namespace tillwick
