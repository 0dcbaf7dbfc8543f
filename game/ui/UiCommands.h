#pragma once
// The guidance and scene flow's console commands (scene.load) and their members of the state
// report (onboarding_step, scene).
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterUiCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
