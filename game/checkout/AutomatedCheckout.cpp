/*
 * Ties one cashier to a checkout and stands it behind the counter. Setup stores it in a handle,
 * clears the scan and payment record, moves it into position and only then shows it. Later calls
 * go through the handle and do nothing when it yields null.
 */
#include "game/checkout/AutomatedCheckout.h"

#include "engine/content/FieldReader.h"
#include "game/checkout/Cashier.h"

namespace tillwick {

void AutomatedCheckout::Configure(tw::FieldReader& f) { f.Read("m_CashierPoint", m_CashierPoint); }

void AutomatedCheckout::Setup(Cashier* cashier) {
  m_Cashier = tw::Handle<Cashier>::InWorld(cashier);
  m_ScanRuns = 0;
  m_PaymentRequested = false;
  MoveCashierToPoint();
  ShowCashier(true);
}

// Only the handle and the record are dropped. The cashier's object keeps its active state, so
// hiding it takes ShowCashier(false) before this call.
void AutomatedCheckout::Release() {
  m_Cashier = {};
  m_ScanRuns = 0;
  m_PaymentRequested = false;
}

void AutomatedCheckout::ShowCashier(bool show) {
  if (Cashier* cashier = m_Cashier.Get()) cashier->GetGameObject()->SetActive(show);
}

void AutomatedCheckout::MoveCashierToPoint() {
  Cashier* cashier = m_Cashier.Get();
  if (!cashier) return;
  tw::Transform& point = m_CashierPoint ? *m_CashierPoint : GetTransform();
  cashier->GetTransform().SetPositionAndRotation(point.Position(), point.Rotation());
}

}  // namespace tillwick
