#pragma once
// The switch that freezes the player while menus and screens are open, and the day's end and
// new day reactions: put the player at its reset spot and freeze it, then free it again.
#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class PlayerController : public tw::Singleton<PlayerController> {
 public:
  bool Enabled = true;
  tw::Transform* m_PlayerResetTransform = nullptr;
  tw::Event<bool, bool> onControllerEnabled;  // (enable, includeCamera)

  void EnableController(bool enable, bool includeCamera);

 protected:
  void OnEnable() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void SubscribeToDay();
  void OnDayFinished();
  void OnStartedNewDay();
};

}  // namespace tillwick
