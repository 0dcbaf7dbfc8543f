#include "game/ui/UiRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/ui/OnboardingManager.h"
#include "game/ui/Splash.h"

namespace tillwick {

void RegisterUiComponents() {
  tw::ComponentRegistry::Register<Splash>("Splash", [](Splash& c, tw::FieldReader& f) {
    f.Read("wait", c.wait);
    if (c.wait < 0) f.Fail("wait", "must not be negative");
  });
  tw::ComponentRegistry::Register<OnboardingManager>("OnboardingManager", [](OnboardingManager& c, tw::FieldReader& f) {
    f.Read("SkipOnboarding", c.SkipOnboarding);
  });
}

}  // namespace tillwick
