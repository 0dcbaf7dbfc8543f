#pragma once
// The hold-progress ring: shown while a hold is timed, filled to the hold's progress, and only
// visible once the hold is past a small share (so a quick tap does not flash it).
#include <string>

#include "engine/runtime/GameObject.h"

namespace tillwick {

class HoldingInteractionIndicator : public tw::Component {
 public:
  std::string m_Indicator = "PlayerHUD/HoldRing";
  float m_MinHoldingPercentageToShowIndicator = 0.2f;

  void OnHoldingStateChanged(bool started);
  void OnHolding(float percentage);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Subscribe();
};

}  // namespace tillwick
