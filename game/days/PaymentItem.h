#pragma once
// What a row of a payments list shares, whether it shows a bill or a loan repayment: the record's
// issue and due days, how many days are left, and a pay button that is usable while the money
// covers what paying costs now. Rows are pooled with their list's rows; Setup binds a row to
// another record. Each kind says when its records fall due, what they cost and who settles them.
#include <memory>

#include "engine/ui/UIElement.h"
#include "game/core/SaveDataFinance.h"

namespace tw {
class UIButton;
class UIText;
}  // namespace tw

namespace tillwick {

class PaymentItem {
 public:
  // The row's parts are found by name: "Issue", "Due", "DaysLeft", "Amount" and the button "Pay".
  explicit PaymentItem(tw::UIElement& row);
  virtual ~PaymentItem();
  PaymentItem(const PaymentItem&) = delete;
  PaymentItem& operator=(const PaymentItem&) = delete;

  void Setup(std::shared_ptr<PlayerPaymentData> data);
  // The days-left text and its colour, against today.
  virtual void CheckDueDate() = 0;
  // Usable exactly while the money covers what paying costs now.
  void RefreshPayButton();
  void Pay();

  const std::shared_ptr<PlayerPaymentData>& Data() const { return m_Data; }
  int PaymentDueDate() const { return m_PaymentDueDate; }
  int TimeToPaymentDueDate() const { return m_TimeToPaymentDueDate; }
  tw::UIElement* Row() const { return m_Row.Get(); }
  tw::UIButton* PayButton() const;
  tw::UIText* Text(const char* name) const;

 protected:
  static int Today();
  // Days from issue to due for this kind of record.
  virtual int DueDays() const = 0;
  // What paying the record costs now, as the money is checked.
  virtual double Owed() const = 0;
  // Hands the record to whoever settles it; the row may be returned to its pool on the way.
  virtual void Settle(const std::shared_ptr<PlayerPaymentData>& data) = 0;
  void CountDaysLeft() { m_TimeToPaymentDueDate = m_PaymentDueDate - Today(); }

  std::shared_ptr<PlayerPaymentData> m_Data;

 private:
  tw::UIElement::Ref m_Row;
  int m_PaymentDueDate = 0;
  int m_TimeToPaymentDueDate = 0;
};

}  // namespace tillwick
