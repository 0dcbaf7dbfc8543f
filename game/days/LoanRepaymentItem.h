#pragma once
// One row of the bank's payments tab: a repayment's issue day, due day and how near it is, the
// late fee the bank has set on it and what paying it costs now, paid through the bank.
#include "engine/runtime/Math.h"
#include "game/days/PaymentItem.h"

namespace tillwick {

struct DueColors {
  tw::Color Default{0.17f, 0.2f, 0.25f, 1};
  tw::Color Close{0.72f, 0.47f, 0.12f, 1};
  tw::Color Overdue{0.71f, 0.22f, 0.17f, 1};
};

class LoanRepaymentItem : public PaymentItem {
 public:
  // Besides the common parts the row has a "Fee" text.
  LoanRepaymentItem(tw::UIElement& row, DueColors colors);

  // The days text and its colour against today, then the fee and the total the bank holds.
  void CheckDueDate() override;

 protected:
  int DueDays() const override;
  // The total in cents, as it is paid.
  double Owed() const override;
  void Settle(const std::shared_ptr<PlayerPaymentData>& data) override;

 private:
  void RefreshAmounts();

  DueColors m_Colors;
};

}  // namespace tillwick
