/*
 * Ties each customer component type to the name it is registered under, with a callback to its
 * Configure where it reads fields from content. It has to run before content that names these
 * components is loaded.
 */
#include "game/customers/CustomersRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerAnimationEventListener.h"
#include "game/customers/CustomerAnimator.h"
#include "game/customers/CustomerGenerator.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerSpawnSettingManager.h"
#include "game/customers/CustomerSpeech.h"
#include "game/customers/CustomerStrategiesManager.h"

namespace tillwick {

void RegisterCustomersComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  // The string is the key for looking the type up, so renaming the class alone leaves content
  // working, while changing the string does not.
  ComponentRegistry::Register<CustomerManager>("CustomerManager", [](CustomerManager& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CustomerGenerator>("CustomerGenerator",
                                                 [](CustomerGenerator& c, FieldReader& f) { c.Configure(f); });
  // This and the strategies manager need no field callback: their Awake fills their lists from the
  // catalogue.
  ComponentRegistry::Register<CustomerSpawnSettingManager>("CustomerSpawnSettingManager");
  ComponentRegistry::Register<CustomerStrategiesManager>("CustomerStrategiesManager");
  ComponentRegistry::Register<Customer>("Customer", [](Customer& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CustomerAnimator>("CustomerAnimator", [](CustomerAnimator& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CustomerAnimationEventListener>("CustomerAnimationEventListener");
  ComponentRegistry::Register<CustomerSpeech>("CustomerSpeech", [](CustomerSpeech& c, FieldReader& f) { c.Configure(f); });
}

}  // namespace tillwick
