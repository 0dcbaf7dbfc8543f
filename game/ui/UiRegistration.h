#pragma once
namespace tillwick {
// Registers the menus' and screens' components for content files.
void RegisterUiComponents();
}  // namespace tillwick
