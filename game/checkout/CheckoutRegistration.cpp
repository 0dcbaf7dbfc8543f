#include "game/checkout/CheckoutRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/checkout/AutomatedCheckout.h"
#include "game/checkout/Cashier.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutBelt.h"
#include "game/checkout/CheckoutInteraction.h"
#include "game/checkout/CheckoutManager.h"
#include "game/checkout/CheckoutScreen.h"
#include "game/checkout/MoneyGenerator.h"
#include "game/checkout/Queue.h"

namespace tillwick {

void RegisterCheckoutComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  ComponentRegistry::Register<CheckoutManager>("CheckoutManager");
  ComponentRegistry::Register<Checkout>("Checkout", [](Checkout& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CheckoutBelt>("CheckoutBelt", [](CheckoutBelt& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CheckoutScreen>("CheckoutScreen", [](CheckoutScreen& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<Queue>("Queue", [](Queue& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<AutomatedCheckout>("AutomatedCheckout",
                                                 [](AutomatedCheckout& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<Cashier>("Cashier", [](Cashier& c, FieldReader& f) { f.Read("CashierID", c.CashierID); });
  ComponentRegistry::Register<CheckoutInteraction>("CheckoutInteraction");
  ComponentRegistry::Register<MoneyGenerator>("MoneyGenerator", [](MoneyGenerator& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CustomerPaymentPack>("CustomerPaymentPack");
}

}  // namespace tillwick
