#pragma once
// Every sound effect of the game goes through here: one source (an effect name of the audio
// layer) per kind of moment, a random pitch for the small repeated sounds, and the two sound
// switches of the settings (music, and all game sound).
#include <string>

#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class SFXManager : public tw::Singleton<SFXManager> {
 public:
  tw::Vec2 m_RandomPitchRange{0.9f, 1.1f};
  // The sources: effect names the audio layer plays.
  std::string m_DroppingBoxSFX = "DroppingBox";
  std::string m_PickingUpBox = "PickingUpBox";
  std::string m_PlacingProduct = "PlacingProduct";
  std::string m_CoinSFX = "Coin";
  std::string m_MoneyPaperSFX = "MoneyPaper";
  std::string m_CashRegisterOpen = "CashRegisterOpen";
  std::string m_CashRegisterClose = "CashRegisterClose";
  std::string m_ScanningProduct = "ScanningProduct";
  std::string m_Checkout = "Checkout";
  std::string m_MouseClick = "MouseClick";
  std::string m_SwitchOn = "SwitchOn";
  std::string m_SwitchOff = "SwitchOff";
  std::string m_CheckoutWarning = "CheckoutWarning";

  void PlayDroppingBoxSFX();
  void PlayPickingUpBoxSFX();
  void PlayPlacingProductSFX();  // random pitch
  void PlayCoinSFX();            // random pitch
  void PlayMoneyPaperSFX();      // random pitch
  void PlayCashRegister(bool open);
  void PlayScanningProductSFX();
  void PlayCheckoutSFX();
  void PlayMouseClickSFX();
  void PlaySwitchSFX(bool on);
  void PlayCheckoutWarningSFX();

  // Resumes or pauses the music.
  void MusicOnOff(bool on);
  // Turns all game sound on or off (the listener).
  void SfxOnOff(bool on);

  // Plays a source at its own pitch, or at a random one in the range.
  void Play(const std::string& source, bool randomPitch = false);

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
