/*
 * Ties the four licence component types to the names content uses for them, giving three of them a
 * callback that passes the field reader on to their Configure.
 */
#include "game/growth/LicenseRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/growth/LicensesTab.h"
#include "game/growth/NewProductLicenseCanvas.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/growth/PurchasedLicenseIndicator.h"

namespace tillwick {

void RegisterLicenseComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  // No field callback here: the manager reads nothing from content, since its lists come from the
  // catalogue and the save.
  ComponentRegistry::Register<ProductLicenseManager>("ProductLicenseManager");
  ComponentRegistry::Register<LicensesTab>("LicensesTab", [](LicensesTab& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<NewProductLicenseCanvas>("NewProductLicenseCanvas",
                                                       [](NewProductLicenseCanvas& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<PurchasedLicenseIndicator>("PurchasedLicenseIndicator",
                                                         [](PurchasedLicenseIndicator& c, FieldReader& f) { c.Configure(f); });
}

}  // namespace tillwick
