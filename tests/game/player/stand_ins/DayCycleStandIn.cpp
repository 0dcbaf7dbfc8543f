// Stand-in for the day clock's members the player calls, used only while the day clock itself
// is not in the tree (the build drops this file once game/days/DayCycleManager.cpp exists).
#include "game/days/DayCycleManager.h"

namespace tillwick {
bool g_FinishingDayEnabled = true;
void DayCycleManager::SetEnableFinishingDay(bool value) { g_FinishingDayEnabled = value; }
void DayCycleManager::StartDayCycle() {}
void DayCycleManager::FinishTheDay() { OnDayFinished.Invoke(); }
void DayCycleManager::StartNextDay() { OnStartedNewDay.Invoke(); }
}  // namespace tillwick
