#pragma once
// Registers the checkouts' component types with the content loader.
namespace tillwick {
void RegisterCheckoutComponents();
}  // namespace tillwick
