#pragma once
// The player's console commands (player.teleport) and its member of the state report (player:
// position, heading, whether the controls are on, and what the player is working with).
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterPlayerCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
