#include "game/player/PlayerController.h"

#include "game/days/DayCycleManager.h"

namespace tillwick {

void PlayerController::EnableController(bool enable, bool includeCamera) {
  Enabled = enable;
  onControllerEnabled.Invoke(enable, includeCamera);
}

// The day clock may wake after the player, so subscribing is tried again at start (a second
// subscription changes nothing). The subscriptions end with the controller.
void PlayerController::OnEnable() { SubscribeToDay(); }
void PlayerController::Start() { SubscribeToDay(); }

void PlayerController::SubscribeToDay() {
  DayCycleManager* day = DayCycleManager::Instance();
  if (!day) return;
  day->OnDayFinished.Add(this, &PlayerController::OnDayFinished, DayFinishedOrder::PLAYER_RESET);
  day->OnStartedNewDay.Add(this, &PlayerController::OnStartedNewDay, NewDayOrder::PLAYER_CONTROLS);
}

void PlayerController::OnDayFinished() {
  Enabled = false;
  onControllerEnabled.Invoke(false, true);
  if (m_PlayerResetTransform)
    GetTransform().SetPositionAndRotation(m_PlayerResetTransform->Position(), m_PlayerResetTransform->Rotation());
}

void PlayerController::OnStartedNewDay() {
  Enabled = true;
  onControllerEnabled.Invoke(true, true);
}

}  // namespace tillwick
