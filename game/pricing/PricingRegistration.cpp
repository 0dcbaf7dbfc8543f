/*
 * Ties each pricing component type to the name content uses for it, and gives the four that have
 * authored fields a reader that forwards to their own Configure.
 */
#include "game/pricing/PricingRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/pricing/PriceChangeNotification.h"
#include "game/pricing/PriceEvaluationManager.h"
#include "game/pricing/PriceManager.h"
#include "game/pricing/PricingInteraction.h"
#include "game/pricing/SettingPriceCanvas.h"

namespace tillwick {

void RegisterPricingComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  ComponentRegistry::Register<PriceManager>("PriceManager", [](PriceManager& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<PriceEvaluationManager>("PriceEvaluationManager",
                                                      [](PriceEvaluationManager& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<PriceChangeNotification>("PriceChangeNotification",
                                                       [](PriceChangeNotification& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<SettingPriceCanvas>("SettingPriceCanvas",
                                                  [](SettingPriceCanvas& c, FieldReader& f) { c.Configure(f); });
  // Registered without a reader: the mode takes nothing from content here and sets its own Type in
  // Awake, which SettingPriceCanvas::Mode later searches by.
  ComponentRegistry::Register<PricingInteraction>("PricingInteraction");
}

}  // namespace tillwick
