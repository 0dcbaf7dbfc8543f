#pragma once
// The foundation's console commands (money.add, save, load) and its members of the state report
// (money, save_folder, save_file).
#include <string>

namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterCoreCommands(tw::CommandRegistry& registry);
// "$12.50", "-$3.00": the money text without its size tags, for plain text such as the console.
std::string PlainMoneyText(float money);
}  // namespace tillwick
