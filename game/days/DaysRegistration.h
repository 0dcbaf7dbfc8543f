#pragma once
namespace tillwick {
// Registers the day's components (and the tutorial state) by type name for prefabs and scenes,
// and their start order. Call once at start-up, before any prefab or scene is loaded.
void RegisterDaysComponents();
}  // namespace tillwick
