#pragma once
// Sound through SDL2_mixer: the synthesised effects, played at a pitch and volume, and music
// from files. Opened only by the window; headless runs never touch an audio device. Without a
// device (or before Open) every call does nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tw::render {

class MixerAudio {
 public:
  MixerAudio();
  ~MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Opens the device and synthesises the effects. False (logged once) without a device.
  bool Open();
  void Close();
  bool IsOpen() const { return m_Open; }

  // False for an unknown effect or without a device. Pitch 1 plays as made.
  bool PlayEffect(const std::string& name, float pitch = 1.0f, float volume = 1.0f);
  // Loops the file until stopped; false when it cannot be read.
  bool PlayMusic(const std::string& path, bool loop = true, float volume = 1.0f);
  // Plays a synthesised track (MusicSynth.h) on the channel kept for music; false for an
  // unknown name.
  bool PlaySynthMusic(const std::string& name, bool loop = true);
  void PauseMusic(bool paused);
  void StopMusic();
  void SetMusicVolume(float volume);
  // Silences every effect (the sound toggle).
  void SetEffectsEnabled(bool enabled) { m_EffectsEnabled = enabled; }

 private:
  struct Effect {
    std::vector<float> Samples;
    // Chunks by pitch in hundredths; the buffer each one plays from is kept beside it.
    std::map<int, std::pair<Mix_Chunk*, std::vector<unsigned char>>> Chunks;
  };
  Mix_Chunk* ChunkFor(Effect& e, int pitchKey);

  bool m_Open = false;
  bool m_EffectsEnabled = true;
  int m_Rate = 44100;
  unsigned short m_Format = 0;
  int m_Channels = 2;
  std::map<std::string, Effect> m_Effects;
  Mix_Music* m_Music = nullptr;
  Effect m_SynthMusic;
  std::string m_SynthMusicName;
  bool m_SynthPlaying = false;
  float m_MusicVolume = 1;
  static constexpr int kMusicChannel = 0;  // reserved: effects never take it
};

// The engine's audio front (Audio::Get()) played through a MixerAudio. Music names are files
// under the music folder: NAME.ogg, NAME.wav or NAME.mp3.
class MixerAudioBackend : public AudioSystem {
 public:
  MixerAudioBackend(MixerAudio& mixer, std::string musicFolder);

 protected:
  void DoPlayEffect(const std::string& name, float pitch, float volume) override;
  void DoPlayMusic(const std::string& name, bool loop) override;
  void DoStopMusic() override;
  void DoSetMusicAudible(bool audible) override;
  void DoSetMusicVolume(float volume) override;

 private:
  MixerAudio& m_Mixer;
  std::string m_MusicFolder;
  std::vector<std::string> m_Unknown;  // names already reported, to log each once
};

}  // namespace tw::render
