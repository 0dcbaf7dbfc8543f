#pragma once
// The day's console commands (store.open, store.close, day.finish, day.next, time.set,
// time.scale, lights) and its members of the state report (day, day_finished, time, store_open,
// time_scale, paused, lights_on).
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterDaysCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
