#pragma once
// Registers the store-growth components by their content names.
namespace tillwick {

void RegisterGrowthComponents();

}  // namespace tillwick
