#pragma once
// Registers the product-licence components by their content names.
namespace tillwick {

void RegisterLicenseComponents();

}  // namespace tillwick
