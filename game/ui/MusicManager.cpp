#include "game/ui/MusicManager.h"

#include "engine/runtime/Audio.h"
#include "game/core/SaveManager.h"
#include "game/ui/MenuSupport.h"

namespace tillwick {

void MusicManager::InternalAwake() {
  if (Instance() && Instance() != this) {
    m_Duplicate = true;
    return;
  }
  Singleton::InternalAwake();
}

void MusicManager::Awake() {
  if (m_Duplicate) {
    GetScene()->Destroy(GetGameObject());
    return;
  }
  // The root of this object survives the loads, and the track with it.
  tw::Transform* root = &GetTransform();
  while (root->Parent()) root = root->Parent();
  root->GetGameObject()->DontDestroyOnLoad = true;
  // The player's sound settings hold from the first note: the splash has no save game of its
  // own, so they are read from the newest save.
  SaveManager* save = SaveManager::Instance();
  ApplySoundSettings(save ? save->Settings : SaveManager::PeekSettings());
  tw::AudioSystem& audio = tw::Audio::Get();
  if (audio.CurrentMusic() != m_Track) {
    bool paused = audio.IsMusicPaused();
    audio.PlayMusic(m_Track, true);
    if (paused) audio.PauseMusic(true);
  }
}

void MusicManager::onbtnClick() { tw::Audio::Get().PlayEffect(Onclick); }
void MusicManager::onComplete() { tw::Audio::Get().PlayEffect(OnComplete); }
void MusicManager::onFailed() { tw::Audio::Get().PlayEffect(OnFailed); }

}  // namespace tillwick
