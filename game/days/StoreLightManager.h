#pragma once
// The store's ceiling lights: switched together by the light switch, off at each new day.
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class CeilingLight;

class StoreLightManager : public tw::Singleton<StoreLightManager> {
 public:
  // Raised after every switch with the new state (the electricity meter listens).
  tw::Event<bool> onLightsSwitched;

  void SwitchLights(bool on);
  bool LightsOn() const { return m_LightsOn; }

  void Register(CeilingLight* light);
  void Unregister(CeilingLight* light);
  const std::vector<tw::Handle<CeilingLight>>& Lights() const { return m_Lights; }

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void TurnOffForNewDay() { SwitchLights(false); }

  std::vector<tw::Handle<CeilingLight>> m_Lights;
  bool m_LightsOn = false;
};

}  // namespace tillwick
