#pragma once
// The day's statistics in the console's state report ("statistics": today's record, by the
// saved field names).
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterStatementCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
