/*
 * Turns moments of the game into effect plays: the small methods pick a source and hand it to
 * Play, which chooses the pitch and calls the audio layer. The two switches go straight to the
 * audio layer and store nothing here.
 */
#include "game/ui/SFXManager.h"

#include "engine/runtime/Audio.h"
#include "engine/runtime/Random.h"

namespace tillwick {

// An empty source plays nothing, so emptying a source field silences its moment. Without random
// pitch the effect plays at 1.
void SFXManager::Play(const std::string& source, bool randomPitch) {
  if (source.empty()) return;
  float pitch = randomPitch ? tw::Random::Range(m_RandomPitchRange.x, m_RandomPitchRange.y) : 1.0f;
  tw::Audio::Get().PlayEffect(source, pitch);
}

void SFXManager::PlayDroppingBoxSFX() { Play(m_DroppingBoxSFX); }
void SFXManager::PlayPickingUpBoxSFX() { Play(m_PickingUpBox); }
void SFXManager::PlayPlacingProductSFX() { Play(m_PlacingProduct, true); }
void SFXManager::PlayCoinSFX() { Play(m_CoinSFX, true); }
void SFXManager::PlayMoneyPaperSFX() { Play(m_MoneyPaperSFX, true); }
void SFXManager::PlayCashRegister(bool open) { Play(open ? m_CashRegisterOpen : m_CashRegisterClose); }
void SFXManager::PlayScanningProductSFX() { Play(m_ScanningProduct); }
void SFXManager::PlayCheckoutSFX() { Play(m_Checkout); }
void SFXManager::PlayMouseClickSFX() { Play(m_MouseClick); }
void SFXManager::PlaySwitchSFX(bool on) { Play(on ? m_SwitchOn : m_SwitchOff); }
void SFXManager::PlayCheckoutWarningSFX() { Play(m_CheckoutWarning); }

// The audio layer takes the opposite sense: on means not paused.
void SFXManager::MusicOnOff(bool on) { tw::Audio::Get().PauseMusic(!on); }
void SFXManager::SfxOnOff(bool on) { tw::Audio::Get().SetMasterEnabled(on); }

}  // namespace tillwick
