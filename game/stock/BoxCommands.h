#pragma once
// The console's box work: full boxes delivered at the delivery point, and the inventory's and
// the boxes' parts of the state report.
namespace tw {
class CommandRegistry;
}

namespace tillwick {

void RegisterBoxCommands(tw::CommandRegistry& registry);

}  // namespace tillwick
