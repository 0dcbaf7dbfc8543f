/*
 * Plays effects and one music track at a time through SDL_mixer. Open synthesises the effects as
 * float samples; ChunkFor turns them into device-format chunks when first played at a given pitch
 * and caches them until Close. Music is either a file on the mixer's music stream or a synthesised
 * track on reserved channel 0, so volume, pause and stop address both. MixerAudioBackend maps the
 * engine's calls onto this.
 */
#include "render/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/runtime/Log.h"
#include "render/MusicSynth.h"
#include "render/SoundSynth.h"

namespace tw::render {

MixerAudio::MixerAudio() = default;
MixerAudio::~MixerAudio() { Close(); }

bool MixerAudio::Open() {
  if (m_Open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: no audio device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may not have granted what was asked for; ChunkFor converts to these values.
  Mix_QuerySpec(&m_Rate, &m_Format, &m_Channels);
  Mix_AllocateChannels(24);
  // Reserves channel 0, which is kMusicChannel; a request for any free channel then picks among
  // the other 23.
  Mix_ReserveChannels(1);  // the music channel
  for (const std::string& name : SynthEffectNames()) m_Effects[name].Samples = SynthesiseEffect(name);
  m_Open = true;
  return true;
}

void MixerAudio::Close() {
  if (!m_Open) return;
  Mix_HaltChannel(-1);
  StopMusic();
  // Chunks only point into the buffers kept beside them, so they are freed before clear() releases
  // those, and all before the audio closes.
  for (auto& [name, e] : m_Effects)
    for (auto& [key, chunk] : e.Chunks) Mix_FreeChunk(chunk.first);
  m_Effects.clear();
  for (auto& [key, chunk] : m_SynthMusic.Chunks) Mix_FreeChunk(chunk.first);
  m_SynthMusic = Effect{};
  m_SynthMusicName.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m_Open = false;
}

// Returns the cached chunk for this pitch or makes it; 100 is the pitch as made. A failed
// conversion stores nothing, so the next call tries again.
Mix_Chunk* MixerAudio::ChunkFor(Effect& e, int pitchKey) {
  auto it = e.Chunks.find(pitchKey);
  if (it != e.Chunks.end()) return it->second.first;
  std::vector<float> samples = pitchKey == 100 ? e.Samples : Repitch(e.Samples, float(pitchKey) / 100.0f);
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) pcm[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32000.0f));
  // From our mono 16-bit samples to whatever the device took.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kSynthRate, m_Format, Uint8(m_Channels), m_Rate) < 0) return nullptr;
  // SDL converts in place and the data may grow, so the buffer is len_mult times the input.
  std::vector<unsigned char> buffer(pcm.size() * sizeof(int16_t) * size_t(std::max(1, cvt.len_mult)));
  std::memcpy(buffer.data(), pcm.data(), pcm.size() * sizeof(int16_t));
  cvt.buf = buffer.data();
  cvt.len = int(pcm.size() * sizeof(int16_t));
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  buffer.resize(size_t(cvt.needed ? cvt.len_cvt : cvt.len));
  auto& slot = e.Chunks[pitchKey];
  // Stored first: Mix_QuickLoad_RAW does not copy, and the chunk plays from this memory as long as
  // it lives.
  slot.second = std::move(buffer);
  slot.first = Mix_QuickLoad_RAW(slot.second.data(), Uint32(slot.second.size()));
  return slot.first;
}

bool MixerAudio::PlayEffect(const std::string& name, float pitch, float volume) {
  if (!m_Open || !m_EffectsEnabled) return false;
  auto it = m_Effects.find(ResolveEffectName(name));
  if (it == m_Effects.end()) return false;
  // Rounding to hundredths from 25 to 400 limits each effect to 376 cached chunks; pitch 1.234
  // becomes 123.
  int key = int(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
  Mix_Chunk* chunk = ChunkFor(it->second, key);
  if (!chunk) return false;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) return false;  // every channel busy: this one is dropped
  // Set on every play, since a channel keeps the volume of the last sound it played.
  Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  return true;
}

bool MixerAudio::PlayMusic(const std::string& path, bool loop, float volume) {
  if (!m_Open) return false;
  StopMusic();
  m_Music = Mix_LoadMUS(path.c_str());
  if (!m_Music) {
    Log::Warning("Audio: cannot read music " + path + ": " + Mix_GetError());
    return false;
  }
  m_MusicVolume = std::clamp(volume, 0.0f, 1.0f);
  Mix_VolumeMusic(int(std::lround(m_MusicVolume * MIX_MAX_VOLUME)));
  return Mix_PlayMusic(m_Music, loop ? -1 : 1) == 0;
}

bool MixerAudio::PlaySynthMusic(const std::string& name, bool loop) {
  if (!m_Open || !IsSynthMusic(name)) return false;
  // Stops the old track before its chunk and buffer are freed below.
  StopMusic();
  if (m_SynthMusicName != name) {
    for (auto& [key, chunk] : m_SynthMusic.Chunks) Mix_FreeChunk(chunk.first);
    m_SynthMusic = Effect{};
    m_SynthMusic.Samples = SynthesiseMusic(name);
    m_SynthMusicName = name;
  }
  Mix_Chunk* chunk = ChunkFor(m_SynthMusic, 100);
  if (!chunk) return false;
  if (Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0) < 0) return false;
  Mix_Volume(kMusicChannel, int(std::lround(m_MusicVolume * MIX_MAX_VOLUME)));
  m_SynthPlaying = true;
  return true;
}

void MixerAudio::SetMusicVolume(float volume) {
  // Kept even while closed, for PlaySynthMusic to apply later.
  m_MusicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (!m_Open) return;
  int v = int(std::lround(m_MusicVolume * MIX_MAX_VOLUME));
  Mix_VolumeMusic(v);
  Mix_Volume(kMusicChannel, v);
}

void MixerAudio::PauseMusic(bool paused) {
  if (!m_Open) return;
  if (paused) {
    Mix_PauseMusic();
    if (m_SynthPlaying) Mix_Pause(kMusicChannel);
  } else {
    Mix_ResumeMusic();
    if (m_SynthPlaying) Mix_Resume(kMusicChannel);
  }
}

// Does nothing when no music plays. Both play functions call it first, so a file and a synthesised
// track never sound together.
void MixerAudio::StopMusic() {
  if (m_SynthPlaying) {
    Mix_HaltChannel(kMusicChannel);
    m_SynthPlaying = false;
  }
  if (!m_Music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(m_Music);
  m_Music = nullptr;
}

MixerAudioBackend::MixerAudioBackend(MixerAudio& mixer, std::string musicFolder)
    : m_Mixer(mixer), m_MusicFolder(std::move(musicFolder)) {}

void MixerAudioBackend::DoPlayEffect(const std::string& name, float pitch, float volume) {
  if (m_Mixer.PlayEffect(name, pitch, volume) || !m_Mixer.IsOpen()) return;
  // A known effect can fail because every channel is busy or effects are off; only a name that
  // resolves to nothing is reported.
  if (ResolveEffectName(name).empty() && std::find(m_Unknown.begin(), m_Unknown.end(), name) == m_Unknown.end()) {
    m_Unknown.push_back(name);
    Log::Warning("Audio: no sound effect \"" + name + "\"");
  }
}

void MixerAudioBackend::DoPlayMusic(const std::string& name, bool loop) {
  // With the device closed, a known synthesised track ends here rather than being looked for as a
  // file.
  if (m_Mixer.PlaySynthMusic(name, loop) || (IsSynthMusic(name) && !m_Mixer.IsOpen())) return;
  for (const char* ext : {".ogg", ".wav", ".mp3"}) {
    std::string path = m_MusicFolder + "/" + name + ext;
    // Opened only to see whether the file is there; the first extension found wins.
    if (SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb")) {
      SDL_RWclose(f);
      m_Mixer.PlayMusic(path, loop);
      return;
    }
  }
  if (std::find(m_Unknown.begin(), m_Unknown.end(), name) == m_Unknown.end()) {
    m_Unknown.push_back(name);
    Log::Warning("Audio: no music \"" + name + "\" in " + m_MusicFolder);
  }
}

void MixerAudioBackend::DoStopMusic() { m_Mixer.StopMusic(); }
// Pausing instead of muting lets the track go on from where it stopped.
void MixerAudioBackend::DoSetMusicAudible(bool audible) { m_Mixer.PauseMusic(!audible); }
void MixerAudioBackend::DoSetMusicVolume(float volume) { m_Mixer.SetMusicVolume(volume); }

}  // namespace tw::render
