#pragma once
// The licences' console command and their part of the state report.
namespace tw {
class CommandRegistry;
}

namespace tillwick {

void RegisterLicenseCommands(tw::CommandRegistry& registry);

}  // namespace tillwick
