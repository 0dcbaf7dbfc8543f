#pragma once
// Sound: effects by name and one music track. The game asks Audio::Get(); the window installs the
// real backend, and until then (tests, headless runs) a silent one takes the requests and keeps a
// record of them.
//
//   Audio::Get().PlayEffect("Scan", Random::Range(0.9f, 1.1f));
#include <memory>
#include <string>
#include <vector>

namespace tw {

class AudioSystem {
 public:
  virtual ~AudioSystem() = default;

  // Dropped while the master switch is off. Volume is clamped to 0..1, pitch to 0.1..3.
  void PlayEffect(const std::string& name, float pitch = 1, float volume = 1);
  // The track keeps its place while the master switch is off and is heard again when it comes
  // back on.
  void PlayMusic(const std::string& name, bool loop = true);
  void StopMusic();
  void PauseMusic(bool paused);
  void SetMasterEnabled(bool enabled);
  // The player's volume of each kind, 0..1: an effect plays at its own volume times the effects
  // volume; the music at the music volume.
  void SetEffectsVolume(float volume);
  void SetMusicVolume(float volume);
  float EffectsVolume() const { return m_EffectsVolume; }
  float MusicVolume() const { return m_MusicVolume; }

  bool IsMasterEnabled() const { return m_MasterEnabled; }
  const std::string& CurrentMusic() const { return m_Music; }
  bool IsMusicLooping() const { return m_MusicLoop; }
  bool IsMusicPaused() const { return m_MusicPaused; }

 protected:
  virtual void DoPlayEffect(const std::string& name, float pitch, float volume) = 0;
  virtual void DoPlayMusic(const std::string& name, bool loop) = 0;
  virtual void DoStopMusic() = 0;
  // Called with the state music should now be in: paused by the game or silenced by the switch.
  virtual void DoSetMusicAudible(bool audible) = 0;
  virtual void DoSetMusicVolume(float /*volume*/) {}

 private:
  void RefreshMusic();

  bool m_MasterEnabled = true;
  float m_EffectsVolume = 1;
  float m_MusicVolume = 1;
  std::string m_Music;
  bool m_MusicLoop = true;
  bool m_MusicPaused = false;
};

struct EffectRequest {
  std::string Name;
  float Pitch = 1;
  float Volume = 1;
};

// Plays nothing and remembers what it was asked to play.
class SilentAudio : public AudioSystem {
 public:
  const std::vector<EffectRequest>& Effects() const { return m_Effects; }
  const EffectRequest* LastEffect() const { return m_Effects.empty() ? nullptr : &m_Effects.back(); }
  int CountEffect(const std::string& name) const;
  bool MusicAudible() const { return m_MusicAudible; }
  float AppliedMusicVolume() const { return m_AppliedMusicVolume; }
  void ClearRecord() { m_Effects.clear(); }

 protected:
  void DoPlayEffect(const std::string& name, float pitch, float volume) override;
  void DoPlayMusic(const std::string&, bool) override {}
  void DoStopMusic() override {}
  void DoSetMusicAudible(bool audible) override { m_MusicAudible = audible; }
  void DoSetMusicVolume(float volume) override { m_AppliedMusicVolume = volume; }

 private:
  static constexpr size_t kMaxRecorded = 1000;  // a long headless run must not grow without end
  std::vector<EffectRequest> m_Effects;
  bool m_MusicAudible = true;
  float m_AppliedMusicVolume = 1;
};

class Audio {
 public:
  // The installed backend, or the silent one.
  static AudioSystem& Get();
  // Installs a backend (null goes back to silence). The master switch and the volumes carry
  // over, and so does the music that was asked for.
  static void SetBackend(std::unique_ptr<AudioSystem> backend);
  // The silent backend when it is the one in use, else null.
  static SilentAudio* Silent();
  // A fresh silent backend with the master switch on (tests).
  static void Reset();
};

}  // namespace tw
