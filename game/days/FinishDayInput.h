#pragma once
// What finishing the day needs from the player's interaction component: its finish-the-day input,
// its disabled event and whether the player is inside an interaction. By default these come from
// the scene's PlayerInteraction; another source (a test, a tool) may register its own, which wins
// until it is withdrawn. Withdrawing counts as the source's disabled event.
#include <functional>

#include "engine/runtime/Event.h"

namespace tillwick {

struct FinishDayInput {
  tw::Event<>* OnFinishDay = nullptr;
  tw::Event<>* OnDisable = nullptr;
  std::function<bool()> InInteraction;

  // The registered input, else the enabled PlayerInteraction's, else null (no player).
  static const FinishDayInput* Current();
  static void Register(const void* owner, FinishDayInput input);
  static void Unregister(const void* owner);
  // Raised after Register and before Unregister takes the input away.
  static tw::Event<>& Changed();
};

}  // namespace tillwick
