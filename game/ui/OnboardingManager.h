#pragma once
// The tutorial's state. (Agreed interface, read by the interaction dispatcher, the store sign,
// the light switch and the day clock; the tutorial itself grows on it later.)
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class OnboardingManager : public tw::Singleton<OnboardingManager> {
 public:
  static constexpr int OrderGoods = 0, PickUpBoxes = 1, PlaceProducts = 2, TrashBin = 3, SetPrice = 4,
                       OpenStore = 5, WaitForCustomer = 6, InteractCheckout = 7, Scan = 8, TakePayment = 9,
                       CollectChange = 10, ApproveCheckout = 11, WaitForSecondCustomer = 12,
                       CompleteScanning = 13, TakeCreditCard = 14, InteractWithCardReader = 15,
                       EnterExactTotal = 16, ApproveCardReader = 17, StepCount = 18;

  // Editor flag: the tutorial never advances and counts as done for its gates.
  bool SkipOnboarding = false;

  int Step() const;         // the saved onboarding step
  void SetStep(int step);
  bool Completed() const;   // Step > 17
  bool Lights() const;      // the lights notice was answered
  bool ShowingLights() const { return m_ShowingLightsTutorial; }
  void NextStep(float waitForNextStep, bool calledFromLoad);
  void ShowLightsTutorial(bool show);

  tw::Event<> onOnboardingCompleted;

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void FinishStep(int step);
  void ShowStep();
  tw::Routine ShowStepAfter(float seconds);

  bool m_ShowingLightsTutorial = false;
  // Without a save game (tools, tests of other parts) the tutorial keeps its state here.
  int m_LocalStep = 0;
  bool m_LocalLights = false;
  tw::RoutineHandle m_ShowRoutine;
};

}  // namespace tillwick
