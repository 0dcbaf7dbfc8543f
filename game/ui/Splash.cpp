#include "game/ui/Splash.h"

#include "engine/runtime/Engine.h"

namespace tillwick {

void Splash::Start() { StartRoutine(Run()); }

tw::Routine Splash::Run() {
  // Real time: the splash must move on whatever the time scale was left at.
  co_await tw::WaitForSecondsRealtime(wait);
  if (tw::Engine* engine = tw::Engine::Current()) engine->LoadScene("Main Menu");
}

}  // namespace tillwick
