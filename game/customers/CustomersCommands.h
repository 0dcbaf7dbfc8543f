#pragma once
// The customers' console commands (customers.spawn, customers.spawning) and their member of the
// state report: spawning on or off, customers about, seconds to the next one, and the level band.
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterCustomersCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
