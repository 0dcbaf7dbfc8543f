/*
 * Renders the shop tune into one buffer of mono samples that loops without a gap. SynthesiseMusic
 * walks eight bars, laying pad, bass and plucked notes through AddNote, whose wrap-around carries
 * tails that pass the end back to the start. The finished loop is then scaled to a fixed peak.
 */
#include "render/MusicSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "render/SoundSynth.h"

namespace tw::render {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kBeat = 0.6f;  // 100 beats a minute
constexpr int kBars = 8;

// MIDI 69 is A at 440 Hz and 12 steps double it, so 81 gives 880.
float Hz(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

std::string Key(const std::string& s) {
  std::string k;
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) k += char(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

// Adds a note into the loop; what runs past the end comes back in at the start.
template <class F>
void AddNote(std::vector<float>& out, float start, float length, F&& voice) {
  // The buffer must already have its full length: an empty one would make the modulo divide by
  // zero.
  size_t n = out.size();
  size_t first = size_t(start * kSynthRate), count = size_t(length * kSynthRate);
  for (size_t i = 0; i < count; ++i) out[(first + i) % n] += voice(float(i) / kSynthRate);
}

// The ramp over the first 2.5 ms avoids a click; the overtone two octaves up fades faster than the
// note, like a plucked string.
void Pluck(std::vector<float>& out, float start, int midi, float gain) {
  float f = Hz(midi);
  AddNote(out, start, 1.6f, [=](float t) {
    float attack = std::min(1.0f, t * 400.0f);
    float body = std::sin(kTau * f * t) + 0.25f * std::sin(kTau * 4.0f * f * t) * std::exp(-t * 18.0f);
    return gain * attack * body * std::exp(-t * 3.2f);
  });
}

void Bass(std::vector<float>& out, float start, int midi, float gain) {
  float f = Hz(midi);
  AddNote(out, start, 1.2f, [=](float t) {
    float attack = std::min(1.0f, t * 200.0f);
    return gain * attack * (std::sin(kTau * f * t) + 0.2f * std::sin(kTau * 2.0f * f * t)) * std::exp(-t * 2.5f);
  });
}

// Runs 0.4 s past length so it overlaps the next chord; the slight detuning of two voices makes
// the sound waver.
void Pad(std::vector<float>& out, float start, float length, const int* chord, float gain) {
  float f0 = Hz(chord[0]), f1 = Hz(chord[1]), f2 = Hz(chord[2]);
  AddNote(out, start, length + 0.4f, [=](float t) {
    float env = std::min(1.0f, t / 0.5f) * std::min(1.0f, std::max(0.0f, (length + 0.4f - t) / 0.6f));
    float s = std::sin(kTau * f0 * t) + std::sin(kTau * f1 * t * 1.002f) + std::sin(kTau * f2 * t * 0.998f);
    return gain * env * s / 3.0f;
  });
}

}  // namespace

bool IsSynthMusic(const std::string& name) { return Key(name) == "cornershop"; }

std::vector<float> SynthesiseMusic(const std::string& name) {
  if (!IsSynthMusic(name)) return {};
  const float bar = 4 * kBeat;
  // 8 bars of 2.4 s make a loop of 19.2 s.
  std::vector<float> out(size_t(kBars * bar * kSynthRate), 0.0f);
  // F, Dm, Bb, C: two bars each, warm and unhurried.
  const int chords[4][3] = {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}};
  const int roots[4] = {41, 38, 46, 48};
  // Eighth-note figures over each chord (indexes into the chord, +3 an octave above its root).
  const int figure[2][8] = {{0, 1, 2, 1, 3, 2, 1, 2}, {0, 2, 1, 3, 2, 1, 2, 1}};
  for (int b = 0; b < kBars; ++b) {
    int c = b / 2;
    float t0 = float(b) * bar;
    if (b % 2 == 0) Pad(out, t0, 2 * bar, chords[c], 0.05f);
    Bass(out, t0, roots[c], 0.22f);
    // Beat three: the root again, or in odd bars the fifth, seven semitones up.
    Bass(out, t0 + 2 * kBeat, roots[c] + (b % 2 ? 7 : 0), 0.16f);
    for (int e = 0; e < 8; ++e) {
      int i = figure[b % 2][e];
      // Index 3 has no chord entry: over F it gives 65 + 12 = 77.
      int midi = i < 3 ? chords[c][i] : chords[c][0] + 12;
      float accent = e % 2 == 0 ? 0.13f : 0.09f;
      Pluck(out, t0 + float(e) * kBeat / 2, midi, accent);
    }
  }
  // Scaled at the end, as overlapping notes add up to a peak not known beforehand.
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 0) {
    float g = 0.6f / peak;  // below the effects, so they read over it
    for (float& s : out) s *= g;
  }
  return out;
}

}  // namespace tw::render
