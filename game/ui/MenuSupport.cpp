/*
 * Passes the stored sound settings to the audio layer and tells the menus why a save must wait.
 */
#include "game/ui/MenuSupport.h"

#include "engine/runtime/Audio.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"

namespace tillwick {

void ApplySoundSettings(const SettingsContainer& s) {
  tw::AudioSystem& audio = tw::Audio::Get();
  audio.SetMasterEnabled(s.SoundOn);
  audio.PauseMusic(!s.MusicOn);
  audio.SetMusicVolume(s.MusicVolume);
  audio.SetEffectsVolume(s.EffectsVolume);
}

std::string SaveBlockedReason() {
  // The save manager's own refusal is asked first, so it is the reason given when both apply.
  if (SaveManager* save = SaveManager::Instance(); save && !save->SaveRefusal().empty()) return save->SaveRefusal();
  if (DayCycleManager* day = DayCycleManager::Instance(); day && day->DayFinished())
    return "the finished day is on screen";
  return {};
}

}  // namespace tillwick
