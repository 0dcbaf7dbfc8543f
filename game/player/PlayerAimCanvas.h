#pragma once
// The crosshair: hidden while the view is frozen by a screen that needs the pointer.
#include <string>

#include "engine/runtime/GameObject.h"

namespace tillwick {

class PlayerAimCanvas : public tw::Component {
 public:
  std::string m_AimIndicator = "PlayerHUD/Crosshair";

  void OnControllerEnabled(bool enable, bool includeCamera);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Subscribe();
};

}  // namespace tillwick
