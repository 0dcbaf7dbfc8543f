#include "game/days/StoreStatus.h"

#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "game/ui/OnboardingManager.h"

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
  if (OnboardingManager* onboarding = OnboardingManager::Instance())
    return onboarding->Completed() || onboarding->SkipOnboarding;
  // No tutorial in this scene: the saved step decides, and a scene without either has none.
  if (SaveManager* save = SaveManager::Instance()) return save->Onboarding.Step > OnboardingManager::ApproveCardReader;
  return true;
}

void StoreStatus::Start() {
  if (DayCycleManager* day = DayCycleManager::Instance()) {
    day->OnStartedNewDay.Add(this, &StoreStatus::CloseForNewDay, NewDayOrder::STORE_CLOSE);
    day->OnDisabled.Add(this, &StoreStatus::DayCycleDisabled);
    m_Subscribed = true;
  }
}

void StoreStatus::DayCycleDisabled() {
  if (DayCycleManager* day = DayCycleManager::Instance()) {
    day->OnStartedNewDay.Remove(this, &StoreStatus::CloseForNewDay);
    day->OnDisabled.Remove(this, &StoreStatus::DayCycleDisabled);
  }
  m_Subscribed = false;
}

void StoreStatus::OnDestroy() {
  if (m_Subscribed) DayCycleDisabled();
}

}  // namespace tillwick
