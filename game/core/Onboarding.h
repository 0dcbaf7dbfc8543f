#pragma once
// What the rest of the game asks of the tutorial: its step, whether it is skipped or done, and
// the lights notice. The tutorial (game/ui/OnboardingManager) registers itself here while it is
// in the scene; without one, Current() is null and nothing is gated.
namespace tillwick {

// The tutorial's steps, in order.
struct OnboardingSteps {
  static constexpr int OrderGoods = 0, PickUpBoxes = 1, PlaceProducts = 2, TrashBin = 3, SetPrice = 4,
                       OpenStore = 5, WaitForCustomer = 6, InteractCheckout = 7, Scan = 8, TakePayment = 9,
                       CollectChange = 10, ApproveCheckout = 11, WaitForSecondCustomer = 12,
                       CompleteScanning = 13, TakeCreditCard = 14, InteractWithCardReader = 15,
                       EnterExactTotal = 16, ApproveCardReader = 17, StepCount = 18;
};

class IOnboarding : public OnboardingSteps {
 public:
  virtual ~IOnboarding() = default;

  // The tutorial of the running scene, or null.
  static IOnboarding* Current() { return s_Current; }

  virtual int Step() const = 0;  // the saved step
  virtual bool Skipped() const = 0;  // the editor flag: never advances, counts as done for its gates
  virtual bool Completed() const = 0;  // past the last step
  // Finishes the current step (unless calledFromLoad) and shows the next after the wait.
  virtual void NextStep(float waitForNextStep, bool calledFromLoad) = 0;
  // The lights notice: being shown, answered, and hiding it (which records the answer).
  virtual bool ShowingLights() const = 0;
  virtual bool Lights() const = 0;
  virtual void ShowLightsTutorial(bool show) = 0;

  // The checkout stays closed to the player until the tutorial's first customer is waiting.
  bool LocksCheckout() const { return !Skipped() && Step() <= WaitForCustomer; }
  // The day clock may run: the tutorial is done or skipped.
  bool AllowsDayCycle() const { return Completed() || Skipped(); }

 protected:
  static void SetCurrent(IOnboarding* onboarding) { s_Current = onboarding; }
  static void ClearCurrent(IOnboarding* onboarding) {
    if (s_Current == onboarding) s_Current = nullptr;
  }

 private:
  static inline IOnboarding* s_Current = nullptr;
};

}  // namespace tillwick
