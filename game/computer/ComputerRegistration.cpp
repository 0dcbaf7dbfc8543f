/*
 * Ties the names used in layouts and content files to the C++ types they create. Desktop elements
 * are registered as a factory with an optional field reader, components as a type with a function
 * that reads its fields. Both kinds go in through the one public function, which runs the element
 * part first.
 */
#include "game/computer/ComputerRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UILayoutLoader.h"
#include "game/computer/AppWindow.h"
#include "game/computer/Computer.h"
#include "game/computer/ComputerInteraction.h"
#include "game/computer/ComputerOperatingSystem.h"
#include "game/computer/DeliveryManager.h"
#include "game/computer/MarketShoppingCart.h"
#include "game/computer/ProductViewer.h"
#include "game/computer/ShopManager.h"
#include "game/computer/TabManager.h"
#include "game/computer/WindowTab.h"

namespace tillwick {

namespace {
// A kind is a pair: the first function makes the element, the second fills it from the layout's
// fields.
void RegisterDesktopKinds() {
    using tw::UILayoutKind;
  using tw::UILayoutLoader;
  // The reader casts without a check, which holds only because the factory beside it makes exactly
  // that type. Pairing a reader with another kind's factory would make the cast undefined
  // behaviour.
  UILayoutLoader::RegisterKind("window", UILayoutKind{[] { return std::make_unique<BaseWindow>(); },
                                                      [](tw::UIElement& e, tw::JsonFields& f) {
                                                        f.Opt("windowName", static_cast<BaseWindow&>(e).WindowName);
                                                      }});
  UILayoutLoader::RegisterKind("appWindow", UILayoutKind{[] { return std::make_unique<AppWindow>(); },
                                                         [](tw::UIElement& e, tw::JsonFields& f) {
                                                           // The reader only takes values over; it looks up
                                                           // none of the elements that the paths name.
                                                           auto& w = static_cast<AppWindow&>(e);
                                                           f.Opt("windowName", w.WindowName);
                                                           f.Opt("underline", w.m_UnderlinePath);
                                                           f.Opt("headers", w.m_HeaderPaths);
                                                           f.Opt("pages", w.m_PagePaths);
                                                           f.Opt("categoryDuration", w.CategoryDuration);
                                                         }});
  // No reader: a tab manager has no layout fields of its own here, and its tabs are gathered later
  // by Collect.
  UILayoutLoader::RegisterKind("tabManager", UILayoutKind{[] { return std::make_unique<TabManager>(); }, nullptr});
  UILayoutLoader::RegisterKind("windowTab", UILayoutKind{[] { return std::make_unique<WindowTab>(); },
                                                         [](tw::UIElement& e, tw::JsonFields& f) {
                                                           f.Opt("tabName", static_cast<WindowTab&>(e).TabName);
                                                         }});
}
}  // namespace

// Has to run before content or layouts that use these names are loaded, since a name means nothing
// until it is registered.
void RegisterComputerComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  RegisterDesktopKinds();
  ComponentRegistry::Register<Computer>("Computer", [](Computer& c, FieldReader& f) { c.Configure(f); });
  // Its single field is public and read in place, while the other components read theirs in a
  // Configure method.
  ComponentRegistry::Register<ComputerInteraction>("ComputerInteraction", [](ComputerInteraction& c, tw::FieldReader& f) {
    f.Read("m_HintDock", c.m_HintDock);
  });
  ComponentRegistry::Register<ShopManager>("ShopManager", [](ShopManager& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<DeliveryManager>("DeliveryManager", [](DeliveryManager& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<MarketShoppingCart>("MarketShoppingCart", [](MarketShoppingCart& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<ProductViewer>("ProductViewer", [](ProductViewer& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<FurnituresViewer>("FurnituresViewer", [](FurnituresViewer& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<ComputerOperatingSystem>("ComputerOperatingSystem",
                                                       [](ComputerOperatingSystem& c, FieldReader& f) { c.Configure(f); });
}

}  // namespace tillwick
