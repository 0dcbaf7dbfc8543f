/*
 * Switches a group of lamps on at a set hour and off when a day begins. The manager listens to the
 * day cycle, decides once a day that the hour has come, and gives each lamp its own random wait,
 * which the lamp runs as a routine. A new day cancels the waits and clears the flag, so the next
 * evening can trigger again.
 */
#include "game/days/StreetLightManager.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Random.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StreetLight.h"

namespace tillwick {

void StreetLight::SwitchOnAfter(float seconds) {
  // Stopping the earlier routine first leaves at most one switch pending: a second call replaces
  // the wait instead of adding to it.
  StopRoutine(m_Pending);
  m_Pending = StartRoutine(SwitchOnLater(seconds));
}

void StreetLight::SwitchOffNow() {
  StopRoutine(m_Pending);
  SetOn(false);
}

tw::Routine StreetLight::SwitchOnLater(float seconds) {
  co_await tw::WaitForSecondsRealtime(seconds);
  SetOn(true);
}

void StreetLightManager::Configure(tw::FieldReader& f) {
  f.Read("m_Hour", m_Hour);
  f.Read("m_AM", m_AM);
  f.Read("m_DelayRange", m_DelayRange);
}

void StreetLightManager::Start() {
  for (StreetLight* light : GetGameObject()->GetComponentsInChildren<StreetLight>(true)) m_Lights.emplace_back(light);
  // The subscriptions end with this manager.
  if (DayCycleManager* day = DayCycleManager::Instance()) {
    day->OnFullHour.Add(this, &StreetLightManager::FullHour);
    day->OnStartedNewDay.Add(this, &StreetLightManager::TurnOffForNewDay, NewDayOrder::LIGHTS_OFF);
  }
}

void StreetLightManager::FullHour() {
  DayCycleManager* day = DayCycleManager::Instance();
  // The test is "at or after", so later hours pass it too; m_LightsOn keeps them from restarting
  // the delays.
  if (!day || m_LightsOn || !day->IsAtOrAfter(m_Hour, m_AM)) return;
  m_LightsOn = true;
  // The two ends may come in either order: (3, 0.2) still draws from 0.2 to 3.
  float low = std::min(m_DelayRange.x, m_DelayRange.y), high = std::max(m_DelayRange.x, m_DelayRange.y);
  std::erase_if(m_Lights, [](const tw::Handle<StreetLight>& l) { return !l; });
  for (auto& light : m_Lights) light->SwitchOnAfter(tw::Random::Range(low, high));
}

// A light still waiting for its delay is stopped too, or it would come on in the new morning.
void StreetLightManager::TurnOffForNewDay() {
  std::erase_if(m_Lights, [](const tw::Handle<StreetLight>& l) { return !l; });
  for (auto& light : m_Lights) light->SwitchOffNow();
  m_LightsOn = false;
}

}  // namespace tillwick
