#pragma once
// The street's member of the console's state report: walkers in the street, waiting in the pool
// and spawned so far, and cars per lane.
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterStreetCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
