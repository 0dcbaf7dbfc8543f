/*
 * Ties the type names written in templates to the component classes, so that an entry of type
 * "RackSlot" in a rack's template stands for the RackSlot class. Types that take values from the
 * data also pass a function handing the fields to their Configure; the others are registered by
 * name alone.
 */
#include "game/stock/StockRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayInteraction.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/Label.h"
#include "game/stock/PriceTag.h"
#include "game/stock/Product.h"
#include "game/stock/Rack.h"
#include "game/stock/RackInteraction.h"
#include "game/stock/RackManager.h"
#include "game/stock/RackSlot.h"

namespace tillwick {

void RegisterStockComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  ComponentRegistry::Register<DisplayManager>("DisplayManager");
  ComponentRegistry::Register<Display>("Display", [](Display& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<DisplayInteraction>("DisplayInteraction");
  ComponentRegistry::Register<DisplaySlot>("DisplaySlot", [](DisplaySlot& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<Label>("Label", [](Label& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<PriceTag>("PriceTag", [](PriceTag& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<Product>("Product");
  ComponentRegistry::Register<RackManager>("RackManager");
  ComponentRegistry::Register<Rack>("Rack", [](Rack& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<RackInteraction>("RackInteraction");
  // The keys a rack template writes beside the type, such as m_Label and m_InteractionPosition,
  // are what this reader offers to Configure.
  ComponentRegistry::Register<RackSlot>("RackSlot", [](RackSlot& c, FieldReader& f) { c.Configure(f); });
}

}  // namespace tillwick
