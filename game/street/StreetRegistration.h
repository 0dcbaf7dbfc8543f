#pragma once
namespace tillwick {
// Registers the street's component types (walkers, their network, the cars) for content files.
void RegisterStreetComponents();
}  // namespace tillwick
