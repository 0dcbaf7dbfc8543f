#pragma once
// Registers the pricing components by their content names.
namespace tillwick {

void RegisterPricingComponents();

}  // namespace tillwick
