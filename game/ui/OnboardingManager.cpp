#include "game/ui/OnboardingManager.h"

#include "engine/runtime/GameObject.h"
#include "game/core/SaveManager.h"
#include "game/customers/CustomerManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreStatus.h"

namespace tillwick {

int OnboardingManager::Step() const {
  if (SaveManager* save = SaveManager::Instance()) return save->Onboarding.Step;
  return m_LocalStep;
}

void OnboardingManager::SetStep(int step) {
  if (SaveManager* save = SaveManager::Instance())
    save->Onboarding.Step = step;
  else
    m_LocalStep = step;
}

void OnboardingManager::InternalAwake() {
  Singleton::InternalAwake();
  SetCurrent(this);
}

void OnboardingManager::InternalDestroy() {
  ClearCurrent(this);
  Singleton::InternalDestroy();
}

bool OnboardingManager::Completed() const { return Step() > ApproveCardReader; }

bool OnboardingManager::Lights() const {
  if (SaveManager* save = SaveManager::Instance()) return save->Onboarding.LightsTutorial;
  return m_LocalLights;
}

void OnboardingManager::Start() {
  if (!Completed() && !SkipOnboarding) {
    // A customer-serving step resumes with a fresh tutorial customer.
    if (Step() > OpenStore) SetStep(WaitForCustomer);
    NextStep(2, true);
    return;
  }
  if (StoreStatus* status = StoreStatus::Instance(); status && status->IsOpen()) {
    if (DayCycleManager* day = DayCycleManager::Instance()) day->StartDayCycle();
    if (CustomerManager* customers = CustomerManager::Instance()) customers->SetCanSpawnCustomer(true);
  }
}

// The step advances at once, so a second completion of the same action during the wait cannot
// advance it twice; only showing the next step waits.
void OnboardingManager::NextStep(float waitForNextStep, bool calledFromLoad) {
  if (SkipOnboarding) return;
  if (!calledFromLoad) {
    int finished = Step();
    SetStep(finished + 1);
    FinishStep(finished);
  }
  StopRoutine(m_ShowRoutine);
  if (waitForNextStep > 0)
    m_ShowRoutine = StartRoutine(ShowStepAfter(waitForNextStep));
  else
    ShowStep();
}

void OnboardingManager::FinishStep(int step) {
  if (step == ApproveCheckout) {
    if (DayCycleManager* day = DayCycleManager::Instance()) day->StartDayCycle();
  } else if (step == ApproveCardReader) {
    onOnboardingCompleted.Invoke();
  }
}

tw::Routine OnboardingManager::ShowStepAfter(float seconds) {
  co_await tw::WaitForSeconds(seconds);
  ShowStep();
}

void OnboardingManager::ShowStep() {
  // The step's pointers and panels come with the full tutorial; the store being open already
  // moves past the open-the-store step.
  if (Step() == OpenStore)
    if (StoreStatus* status = StoreStatus::Instance(); status && status->IsOpen()) NextStep(0, false);
  // The first customer walks in, and the rest follow.
  if (Step() == WaitForCustomer)
    if (CustomerManager* customers = CustomerManager::Instance()) {
      if (m_FirstCustomerPosition)
        customers->SpawnCustomer(m_FirstCustomerPosition->Position());
      else
        customers->SpawnCustomer();
      customers->SetCanSpawnCustomer(true);
    }
}

void OnboardingManager::ShowLightsTutorial(bool show) {
  m_ShowingLightsTutorial = show;
  if (show) return;
  if (SaveManager* save = SaveManager::Instance())
    save->Onboarding.LightsTutorial = true;
  else
    m_LocalLights = true;
}

}  // namespace tillwick
