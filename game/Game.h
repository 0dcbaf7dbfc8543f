#pragma once
namespace tw {
class CommandRegistry;
}

namespace tillwick {
// Registers every game component type for content files, the game's start order, and the
// game's console commands and state members (into the process's registry). Call once at
// start-up, before any prefab or scene is loaded.
void RegisterGame();
// Each subsystem's console commands and state members; the order here is the state report's.
void RegisterGameCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
