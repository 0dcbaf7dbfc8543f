#pragma once
// Store growth's console commands (points.add) and its members of the state report (level,
// points).
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterGrowthCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
