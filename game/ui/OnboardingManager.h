#pragma once
// The tutorial's state. Other subsystems reach it through IOnboarding (game/core/Onboarding.h):
// the interaction dispatcher, the store sign, the light switch, the store status and the day
// clock; the tutorial itself grows on it later.
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Singleton.h"
#include "game/core/Onboarding.h"

namespace tw {
class Transform;
}

namespace tillwick {

class OnboardingManager : public tw::Singleton<OnboardingManager>, public IOnboarding {
 public:
  // Editor flag: the tutorial never advances and counts as done for its gates.
  bool SkipOnboarding = false;
  // Where the tutorial's first customer appears (a street point).
  tw::Transform* m_FirstCustomerPosition = nullptr;

  int Step() const override;  // the saved onboarding step
  void SetStep(int step);
  bool Skipped() const override { return SkipOnboarding; }
  bool Completed() const override;  // Step > 17
  bool Lights() const override;     // the lights notice was answered
  bool ShowingLights() const override { return m_ShowingLightsTutorial; }
  void NextStep(float waitForNextStep, bool calledFromLoad) override;
  void ShowLightsTutorial(bool show) override;

  tw::Event<> onOnboardingCompleted;

 protected:
  void InternalAwake() override;
  void InternalDestroy() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void FinishStep(int step);
  void ShowStep();
  tw::Routine ShowStepAfter(float seconds);

  bool m_ShowingLightsTutorial = false;
  // Without a save game (tools, tests of other features) the tutorial keeps its state here.
  int m_LocalStep = 0;
  bool m_LocalLights = false;
  tw::RoutineHandle m_ShowRoutine;
};

}  // namespace tillwick
