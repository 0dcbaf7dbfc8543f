#pragma once
// The checkouts' part of the console's state report.
namespace tw {
class CommandRegistry;
}
namespace tillwick {
void RegisterCheckoutCommands(tw::CommandRegistry& registry);
}
