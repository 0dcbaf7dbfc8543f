#pragma once
// One row of the bills tab: a rent or bill record's issue day, due day, days left and amount,
// paid through the expenses manager.
#include "engine/runtime/Math.h"
#include "game/days/PaymentItem.h"

namespace tillwick {

class BillItem : public PaymentItem {
 public:
  BillItem(tw::UIElement& row, tw::Color defaultColor, tw::Color closeColor);

  void CheckDueDate() override;

 protected:
  int DueDays() const override;
  double Owed() const override;
  void Settle(const std::shared_ptr<PlayerPaymentData>& data) override;

 private:
  tw::Color m_DefaultColor;
  tw::Color m_CloseColor;
};

}  // namespace tillwick
