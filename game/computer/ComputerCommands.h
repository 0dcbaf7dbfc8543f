#pragma once
// The computer's member of the console's state report (computer: whether the desktop is shown,
// whether the player sits at it or carries it, the panel and app on screen, and where the
// computer stands).
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterComputerCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
