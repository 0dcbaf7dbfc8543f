/*
 * Plays the two sounds set on this component through the sound manager, and does nothing without
 * one.
 */
#include "game/ui/SFXInstance.h"

#include "game/ui/SFXManager.h"

namespace tillwick {

void SFXInstance::PlayScanningProductSFX() {
  if (SFXManager* sfx = SFXManager::Instance()) sfx->Play(m_ScanningProduct);
}

void SFXInstance::PlayCheckoutSFX() {
  if (SFXManager* sfx = SFXManager::Instance()) sfx->Play(m_Checkout);
}

}  // namespace tillwick
