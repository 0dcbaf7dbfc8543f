#pragma once
// The pricing part of the game console's state report.
namespace tw {
class CommandRegistry;
}

namespace tillwick {

void RegisterPricingCommands(tw::CommandRegistry& registry);

}  // namespace tillwick
