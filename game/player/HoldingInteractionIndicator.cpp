/*
 * Listens to two hold events of PlayerInteraction: one switches the ring on or off, the other sets
 * its fill and alpha. The handlers are added at Start or a later enable and removed on disable.
 */
#include "game/player/HoldingInteractionIndicator.h"

#include "engine/ui/UIImage.h"
#include "game/player/PlayerFields.h"
#include "game/player/PlayerInteraction.h"

namespace tillwick {

void HoldingInteractionIndicator::Start() {
  OnHoldingStateChanged(false);
  Subscribe();
}
void HoldingInteractionIndicator::OnEnable() {
  // An enable before Start leaves the subscribing to Start, so the handlers are not added twice.
  if (HasStarted()) Subscribe();
}
void HoldingInteractionIndicator::OnDisable() {
  if (auto* p = PlayerInteraction::Instance()) {
    p->onHoldingStateChanged.RemoveAll(this);
    p->onHolding.RemoveAll(this);
  }
}

void HoldingInteractionIndicator::Subscribe() {
  if (auto* p = PlayerInteraction::Instance()) {
    p->onHoldingStateChanged.Add(this, &HoldingInteractionIndicator::OnHoldingStateChanged);
    p->onHolding.Add(this, &HoldingInteractionIndicator::OnHolding);
  }
}

void HoldingInteractionIndicator::OnHoldingStateChanged(bool started) {
  if (tw::UIElement* ring = FindUI(m_Indicator)) ring->SetActive(started);
}

void HoldingInteractionIndicator::OnHolding(float percentage) {
  tw::UIElement* ring = FindUI(m_Indicator);
  if (!ring) return;
  if (auto* image = dynamic_cast<tw::UIImage*>(ring)) image->SetFillAmount(percentage);
  // Alpha hides the ring while it stays active: with the default 0.2, progress 0.1 is transparent
  // and 0.2 opaque.
  ring->SetAlpha(percentage >= m_MinHoldingPercentageToShowIndicator ? 1.0f : 0.0f);
}

}  // namespace tillwick
