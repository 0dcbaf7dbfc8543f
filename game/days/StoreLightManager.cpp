/*
 * Keeps the list of ceiling lights and the one on/off state they share. Lights join from the
 * manager's own children or by registering themselves, and a switch reaches them all before
 * listeners hear of it.
 */
#include "game/days/StoreLightManager.h"

#include <algorithm>

#include "engine/runtime/Scene.h"
#include "game/days/CeilingLight.h"
#include "game/days/DayCycleManager.h"

namespace tillwick {

void CeilingLight::Start() {
  if (StoreLightManager* manager = StoreLightManager::Instance()) manager->Register(this);
}

void CeilingLight::OnDestroy() {
  if (StoreLightManager* manager = StoreLightManager::Instance()) manager->Unregister(this);
}

void StoreLightManager::Start() {
  // Register ignores a light it already holds, so it does not matter whether the light's Start or
  // this one runs first.
  for (CeilingLight* light : GetGameObject()->GetComponentsInChildren<CeilingLight>(true)) Register(light);
  // The subscription ends with this manager.
  if (DayCycleManager* day = DayCycleManager::Instance())
    day->OnStartedNewDay.Add(this, &StoreLightManager::TurnOffForNewDay, NewDayOrder::LIGHTS_OFF);
}

void StoreLightManager::Register(CeilingLight* light) {
  if (!light || std::find(m_Lights.begin(), m_Lights.end(), light) != m_Lights.end()) return;
  m_Lights.emplace_back(light);
  // A light that joins late takes on the current state.
  light->SetOn(m_LightsOn);
}

void StoreLightManager::Unregister(CeilingLight* light) {
  std::erase_if(m_Lights, [light](const tw::Handle<CeilingLight>& l) { return !l || l.Get() == light; });
}

void StoreLightManager::SwitchLights(bool on) {
  std::erase_if(m_Lights, [](const tw::Handle<CeilingLight>& l) { return !l; });
  for (auto& light : m_Lights) light->SetOn(on);
  // Stored before the event, so a listener reading LightsOn sees the new state.
  m_LightsOn = on;
  onLightsSwitched.Invoke(on);
}

}  // namespace tillwick
