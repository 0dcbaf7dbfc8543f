#pragma once
// The cashier driver of a checkout: it holds the seated cashier, stands it at its point behind
// the counter and is told when a cart is in and when the customer pays. The scanning and payment
// routines themselves come with the cashier's behaviour.
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class Cashier;

class AutomatedCheckout : public tw::Component {
 public:
  tw::Transform* m_CashierPoint = nullptr;  // where the cashier stands; this object when not set

  void Configure(tw::FieldReader& f);

  void Setup(Cashier* cashier);
  void Release();
  Cashier* CurrentCashier() const { return m_Cashier.Get(); }
  void ShowCashier(bool show);
  void MoveCashierToPoint();
  // A cart is on the belt; the customer pays (by card or cash).
  void StartScanning() { ++m_ScanRuns; }
  void StartPayment(bool card) {
    m_PaymentRequested = true;
    m_PaymentByCard = card;
  }
  int ScanRuns() const { return m_ScanRuns; }
  bool PaymentRequested() const { return m_PaymentRequested; }

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  tw::Handle<Cashier> m_Cashier;
  int m_ScanRuns = 0;
  bool m_PaymentRequested = false;
  bool m_PaymentByCard = false;
};

}  // namespace tillwick
