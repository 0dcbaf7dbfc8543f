#include "game/growth/LicenseRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/growth/ProductLicenseManager.h"

namespace tillwick {

void RegisterLicenseComponents() {
  using tw::ComponentRegistry;
  ComponentRegistry::Register<ProductLicenseManager>("ProductLicenseManager");
}

}  // namespace tillwick
