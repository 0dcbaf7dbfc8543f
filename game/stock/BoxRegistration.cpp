#include "game/stock/BoxRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/InventoryManager.h"

namespace tillwick {

void RegisterBoxComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  ComponentRegistry::Register<BoxGenerator>("BoxGenerator", [](BoxGenerator& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<InventoryManager>("InventoryManager");
}

}  // namespace tillwick
