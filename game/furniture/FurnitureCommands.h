#pragma once
// The furniture's console command (furniture.buy, an order of one kind of furniture through the cart) and its member
// of the state report (furniture: the pieces standing with their poses, the boxes lying about,
// and whether something is being placed).
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterFurnitureCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
