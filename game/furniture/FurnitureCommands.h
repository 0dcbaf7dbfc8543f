#pragma once
// The furniture's console command (furniture.buy, as the Market list's Buy button) and its member
// of the state report (furniture: the pieces standing with their poses, the boxes lying about,
// and whether something is being placed).
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterFurnitureCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
