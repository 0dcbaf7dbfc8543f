#pragma once
// The street lights: on at their hour, each after a random real-time delay, once a day; off at
// each new day.
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class StreetLight;

class StreetLightManager : public tw::Singleton<StreetLightManager> {
 public:
  void Configure(tw::FieldReader& fields);
  void SetHour(int hour, bool am) {
    m_Hour = hour;
    m_AM = am;
  }
  void SetDelayRange(tw::Vec2 seconds) { m_DelayRange = seconds; }

  bool LightsOn() const { return m_LightsOn; }
  const std::vector<tw::Handle<StreetLight>>& Lights() const { return m_Lights; }

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void FullHour();
  void TurnOffForNewDay();

  int m_Hour = 7;
  bool m_AM = false;
  tw::Vec2 m_DelayRange{0.2f, 3.0f};
  std::vector<tw::Handle<StreetLight>> m_Lights;
  bool m_LightsOn = false;
};

}  // namespace tillwick
