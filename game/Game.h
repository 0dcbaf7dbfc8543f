#pragma once
namespace tillwick {
// Registers every game component type for content files and the game's start order. Call once
// at start-up, before any prefab or scene is loaded.
void RegisterGame();
}  // namespace tillwick
