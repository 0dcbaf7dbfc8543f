/*
 * Makes the box-related component types known to the registry under the names content files use.
 * Where a type has settings, a callback hands the field reader to its Configure.
 */
#include "game/stock/BoxRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/BoxInteraction.h"
#include "game/stock/BoxLidAnimation.h"
#include "game/stock/DummyBoxGenerator.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/MysteryBox.h"

namespace tillwick {

// Content that names one of these components depends on this having run before it is loaded.
void RegisterBoxComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  ComponentRegistry::Register<BoxGenerator>("BoxGenerator", [](BoxGenerator& c, FieldReader& f) { c.Configure(f); });
  // Registered without a callback, so this type reads no fields from its content entry through
  // here.
  ComponentRegistry::Register<InventoryManager>("InventoryManager");
  ComponentRegistry::Register<Box>("Box", [](Box& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<BoxInteraction>("BoxInteraction", [](BoxInteraction& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<BoxLidAnimation>("BoxLidAnimation", [](BoxLidAnimation& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<MysteryBox>("MysteryBox", [](MysteryBox& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<DummyBoxGenerator>("DummyBoxGenerator",
                                                 [](DummyBoxGenerator& c, FieldReader& f) { c.Configure(f); });
}

}  // namespace tillwick
