/*
 * Shows or hides the crosshair as the player controller reports being enabled or disabled,
 * listening only while this component is enabled.
 */
#include "game/player/PlayerAimCanvas.h"

#include "engine/ui/UIElement.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFields.h"

namespace tillwick {

void PlayerAimCanvas::Start() { Subscribe(); }
void PlayerAimCanvas::OnEnable() {
  // The first enable comes before Start, which subscribes itself; later enables must subscribe
  // again because OnDisable unsubscribed.
  if (HasStarted()) Subscribe();
}
void PlayerAimCanvas::OnDisable() {
  if (auto* p = PlayerController::Instance()) p->onControllerEnabled.RemoveAll(this);
}

void PlayerAimCanvas::Subscribe() {
  if (auto* p = PlayerController::Instance()) p->onControllerEnabled.Add(this, &PlayerAimCanvas::OnControllerEnabled);
}

void PlayerAimCanvas::OnControllerEnabled(bool enable, bool includeCamera) {
  // Only a disable that includes the camera hides it.
  if (tw::UIElement* aim = FindUI(m_AimIndicator)) aim->SetActive(!(includeCamera && !enable));
}

}  // namespace tillwick
