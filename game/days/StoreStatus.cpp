#include "game/days/StoreStatus.h"

#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "game/core/Onboarding.h"

namespace tillwick {

bool StoreStatus::IsOpen() const {
  if (SaveManager* save = SaveManager::Instance()) return save->Progression.IsStoreOpen;
  return m_LocalOpen;
}

void StoreStatus::SetIsOpen(bool open) {
  if (open == IsOpen()) return;
  if (SaveManager* save = SaveManager::Instance())
    save->Progression.IsStoreOpen = open;
  else
    m_LocalOpen = open;
  onStoreStatusChaned.Invoke(open);
  if (open && TutorialAllowsDayCycle())
    if (DayCycleManager* day = DayCycleManager::Instance()) day->StartDayCycle();
}

bool StoreStatus::TutorialAllowsDayCycle() {
  if (IOnboarding* onboarding = IOnboarding::Current()) return onboarding->AllowsDayCycle();
  // No tutorial in this scene: the saved step decides, and a scene without either has none.
  if (SaveManager* save = SaveManager::Instance()) return save->Onboarding.Step > OnboardingSteps::ApproveCardReader;
  return true;
}

// The subscription ends with the status.
void StoreStatus::Start() {
  if (DayCycleManager* day = DayCycleManager::Instance())
    day->OnStartedNewDay.Add(this, &StoreStatus::CloseForNewDay, NewDayOrder::STORE_CLOSE);
}

}  // namespace tillwick
