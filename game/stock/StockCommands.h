#pragma once
// The displays' console command and their member of the state report.
namespace tw {
class CommandRegistry;
}
namespace tillwick {
void RegisterStockCommands(tw::CommandRegistry& registry);
}
