/*
 * Keeps the requested music, master switch and volumes in AudioSystem and passes bounded values on
 * to the Do hooks of the installed backend. Backend() owns that backend and creates a silent one
 * on first use. Whether music is heard is settled in RefreshMusic, where the master switch and the
 * pause combine. SetBackend reads the old backend's state before replacing it, then replays it on
 * the new one.
 */
#include "engine/runtime/Audio.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

std::unique_ptr<AudioSystem>& Backend() {
  static std::unique_ptr<AudioSystem> backend;
  if (!backend) backend = std::make_unique<SilentAudio>();
  return backend;
}

// Non-finite input takes the fallback, not a bound, since clamp would let NaN through: an infinite
// pitch becomes 1, not 3.
float Tame(float v, float fallback, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

}  // namespace

void AudioSystem::PlayEffect(const std::string& name, float pitch, float volume) {
  if (!m_MasterEnabled || name.empty()) return;
  DoPlayEffect(name, Tame(pitch, 1, 0.1f, 3), Tame(volume, 1, 0, 1) * m_EffectsVolume);
}

void AudioSystem::SetEffectsVolume(float volume) { m_EffectsVolume = Tame(volume, 1, 0, 1); }

void AudioSystem::SetMusicVolume(float volume) {
  m_MusicVolume = Tame(volume, 1, 0, 1);
  DoSetMusicVolume(m_MusicVolume);
}

void AudioSystem::PlayMusic(const std::string& name, bool loop) {
  if (name.empty()) {
    StopMusic();
    return;
  }
  m_Music = name;
  m_MusicLoop = loop;
  m_MusicPaused = false;
  DoPlayMusic(name, loop);
  // DoPlayMusic is not told of the master switch, so this is what mutes a track started while it
  // is off.
  RefreshMusic();
}

void AudioSystem::StopMusic() {
  m_Music.clear();
  m_MusicPaused = false;
  DoStopMusic();
}

void AudioSystem::PauseMusic(bool paused) {
  m_MusicPaused = paused;
  RefreshMusic();
}

void AudioSystem::SetMasterEnabled(bool enabled) {
  m_MasterEnabled = enabled;
  RefreshMusic();
}

void AudioSystem::RefreshMusic() {
  if (!m_Music.empty()) DoSetMusicAudible(m_MasterEnabled && !m_MusicPaused);
}

int SilentAudio::CountEffect(const std::string& name) const {
  return int(std::count_if(m_Effects.begin(), m_Effects.end(), [&](const EffectRequest& e) { return e.Name == name; }));
}

void SilentAudio::DoPlayEffect(const std::string& name, float pitch, float volume) {
  // Dropping the older half at once keeps the shifting rare: the 1001st effect leaves 501 entries,
  // and CountEffect sees only those.
  if (m_Effects.size() >= kMaxRecorded) m_Effects.erase(m_Effects.begin(), m_Effects.begin() + kMaxRecorded / 2);
  m_Effects.push_back({name, pitch, volume});
}

AudioSystem& Audio::Get() { return *Backend(); }

void Audio::SetBackend(std::unique_ptr<AudioSystem> backend) {
  auto& current = Backend();
  const bool enabled = current->IsMasterEnabled();
  // A copy, because CurrentMusic returns a reference into the backend that is destroyed below.
  const std::string music = current->CurrentMusic();
  const bool loop = current->IsMusicLooping(), paused = current->IsMusicPaused();
  const float effects = current->EffectsVolume(), musicVolume = current->MusicVolume();
  current = backend ? std::move(backend) : std::make_unique<SilentAudio>();
  current->SetMasterEnabled(enabled);
  current->SetEffectsVolume(effects);
  current->SetMusicVolume(musicVolume);
  if (!music.empty()) {
    current->PlayMusic(music, loop);
    // Has to follow PlayMusic, which clears the pause.
    if (paused) current->PauseMusic(true);
  }
}

SilentAudio* Audio::Silent() { return dynamic_cast<SilentAudio*>(Backend().get()); }

void Audio::Reset() { Backend() = std::make_unique<SilentAudio>(); }

}  // namespace tw
