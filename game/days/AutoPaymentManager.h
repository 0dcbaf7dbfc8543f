#pragma once
// Each morning pays what is overdue, by force (the balance may go below zero; the day's end
// judges bankruptcy), and lists it in a short pop-up.
#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class AutoPaidBillsCanvas;
class DayCycleManager;

class AutoPaymentManager : public tw::Component {
 public:
  void Configure(tw::FieldReader& fields);
  void SetCanvas(AutoPaidBillsCanvas* canvas) { m_AutoPaidBillsCanvas = canvas; }

  // On every new day, after the day's statistics start afresh, so the payments count in the new
  // day's figures.
  void CheckOverdues();

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  AutoPaidBillsCanvas* m_AutoPaidBillsCanvas = nullptr;
};

}  // namespace tillwick
