/*
 * Ties the component names used in content to their C++ types, which has to happen before content
 * naming them is loaded.
 */
#include "game/checkout/CheckoutRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutInteraction.h"
#include "game/checkout/CheckoutManager.h"
#include "game/checkout/MoneyGenerator.h"

namespace tillwick {

void RegisterCheckoutComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  // The callback passes the authored fields to the component's own Configure; types registered
  // without one take no fields from here.
  ComponentRegistry::Register<Checkout>("Checkout", [](Checkout& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CheckoutManager>("CheckoutManager");
  ComponentRegistry::Register<CheckoutInteraction>("CheckoutInteraction");
  ComponentRegistry::Register<MoneyGenerator>("MoneyGenerator", [](MoneyGenerator& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CustomerPaymentPack>("CustomerPaymentPack");
}

}  // namespace tillwick
