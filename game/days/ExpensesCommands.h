#pragma once
// The console's commands and state member for rent and electricity bills.
namespace tw {
class CommandRegistry;
}

namespace tillwick {

void RegisterExpensesCommands(tw::CommandRegistry& registry);

}  // namespace tillwick
