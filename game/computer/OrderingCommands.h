#pragma once
// The ordering cart's console commands (cart.add, cart.buy, as the Market's Add and Purchase
// buttons) and its part of the state report (state cart).
namespace tw {
class CommandRegistry;
}

namespace tillwick {

void RegisterOrderingCommands(tw::CommandRegistry& registry);

}  // namespace tillwick
