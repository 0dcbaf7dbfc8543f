#pragma once
namespace tillwick {
// Registers the foundation's components by type name for prefabs and scenes.
void RegisterCoreComponents();
}  // namespace tillwick
