#pragma once
// Registers the customers' component types with the content loader.
namespace tillwick {
void RegisterCustomersComponents();
}  // namespace tillwick
