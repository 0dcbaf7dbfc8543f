/*
 * Makes the game's sound effects by calculation, as one channel of float samples. A Voice is a
 * function from time in seconds to a sample value; small voices are combined by Mix and turned
 * into samples by Render. ResolveEffectName turns a loosely written name into the exact one
 * SynthesiseEffect compares against, and Repitch resamples a finished effect.
 */
#include "render/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

namespace tw::render {
namespace {

constexpr float kTau = 6.28318530718f;

// A small deterministic noise source, so effects sound the same on every start.
struct Noise {
  // Must not be zero: the shifts and xors would then give zero for ever, and Next would return a
  // constant -1.
  uint32_t State = 0x9E3779B9u;
  float Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return float(State) / 2147483648.0f - 1.0f;
  }
};

using Voice = std::function<float(float t)>;

// Calls the voice once per sample in rising time, which FilteredNoise relies on because its filter
// carries over from call to call.
std::vector<float> Render(float seconds, const Voice& voice) {
  size_t n = size_t(seconds * kSynthRate);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = voice(float(i) / kSynthRate);
  // Short fades at both ends: no click from a jump to or from silence.
  size_t fade = std::min(n / 4, size_t(kSynthRate / 500));
  for (size_t i = 0; i < fade; ++i) {
    float g = float(i) / float(fade);
    out[i] *= g;
    out[n - 1 - i] *= g;
  }
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  // Only loud effects are scaled, and as a whole, so their shape is kept: a peak of 1.8 halves
  // every sample. Quieter ones keep their level.
  if (peak > 0.9f)
    for (float& s : out) s *= 0.9f / peak;
  return out;
}

float Decay(float t, float rate) { return std::exp(-t * rate); }
float Sine(float t, float hz) { return std::sin(kTau * hz * t); }
float Square(float t, float hz) { return Sine(t, hz) >= 0 ? 1.0f : -1.0f; }

// Noise through a one-pole low-pass; `smooth` near 1 is darker.
Voice FilteredNoise(float smooth, float gain, float rate, float start = 0) {
  // Held by pointer so that the lambda can change them and copies of the Voice, such as those Mix
  // makes, go on from the same state.
  auto noise = std::make_shared<Noise>();
  auto last = std::make_shared<float>(0.0f);
  return [=](float t) {
    float n = noise->Next();
    *last = *last * smooth + n * (1 - smooth);
    // The filter runs before the start too, so it has settled by the time the noise is heard.
    if (t < start) return 0.0f;
    return *last * gain * Decay(t - start, rate);
  };
}

// The upper partials are not whole multiples of hz, which gives the ring of struck metal. Counting
// time from the start lets each sine begin at zero, without a jump.
Voice Bell(float hz, float rate, float gain, float start = 0) {
  return [=](float t) {
    if (t < start) return 0.0f;
    float u = t - start;
    return gain * Decay(u, rate) * (Sine(u, hz) + 0.5f * Sine(u, hz * 2.76f) + 0.25f * Sine(u, hz * 5.4f));
  };
}

// Adds without scaling; Render brings the sum down if it gets too loud.
Voice Mix(std::vector<Voice> voices) {
  return [voices](float t) {
    float s = 0;
    for (const Voice& v : voices) s += v(t);
    return s;
  };
}

Voice Thump(float fromHz, float toHz, float rate, float gain) {
  return [=](float t) {
    // The phase of a falling sweep, integrated so the pitch glides without steps.
    float k = 12.0f;
    // The pitch is this phase's slope, toHz + (fromHz - toHz) * exp(-k * t). From 110 to 45 Hz it
    // has reached about 65 Hz after 0.1 s.
    float phase = toHz * t + (fromHz - toHz) * (1 - std::exp(-k * t)) / k;
    return gain * Decay(t, rate) * std::sin(kTau * phase);
  };
}

Voice Beep(float hz, float length, float gain, float start = 0) {
  return [=](float t) {
    if (t < start || t > start + length) return 0.0f;
    float u = t - start;
    // Ramps over 1/200 s (5 ms) at each end, so a beep in the middle of an effect does not click.
    float edge = std::min(1.0f, std::min(u, start + length - t) * 200.0f);
    return gain * edge * (0.7f * Sine(u, hz) + 0.3f * Square(u, hz) * 0.5f);
  };
}

}  // namespace

// Each name here needs a branch of the same spelling in SynthesiseEffect, or it resolves but gives
// no samples.
const std::vector<std::string>& SynthEffectNames() {
  static const std::vector<std::string> names = {
      "DroppingBox",     "PickingUpBox", "PlacingProduct", "Coin",       "MoneyPaper", "CashRegisterOpen",
      "CashRegisterClose", "ScanningProduct", "Checkout",   "MouseClick", "SwitchOn",   "SwitchOff",
      "CheckoutWarning", "Onclick",      "OnComplete",     "OnFailed"};
  return names;
}

// Compares only letters and digits in lower case, so "cash register-open" finds CashRegisterOpen.
// Full names are tried before aliases, and an unknown name gives an empty string.
std::string ResolveEffectName(const std::string& requested) {
  auto key = [](const std::string& s) {
    std::string k;
    for (char c : s)
      if (std::isalnum(static_cast<unsigned char>(c))) k += char(std::tolower(static_cast<unsigned char>(c)));
    return k;
  };
  std::string k = key(requested);
  for (const std::string& name : SynthEffectNames())
    if (key(name) == k) return name;
  // Aliases are compared as written, so they must be lower case without spaces or punctuation.
  static const std::pair<const char*, const char*> kAliases[] = {
      {"scan", "ScanningProduct"},        {"scanbeep", "ScanningProduct"},   {"drop", "DroppingBox"},
      {"boxdropped", "DroppingBox"},      {"pickup", "PickingUpBox"},        {"boxpickedup", "PickingUpBox"},
      {"place", "PlacingProduct"},        {"productplaced", "PlacingProduct"}, {"paper", "MoneyPaper"},
      {"banknote", "MoneyPaper"},         {"registeropen", "CashRegisterOpen"}, {"registerclose", "CashRegisterClose"},
      {"payment", "Checkout"},            {"paymentdone", "Checkout"},       {"click", "MouseClick"},
      {"warning", "CheckoutWarning"},
  };
  for (const auto& [alias, name] : kAliases)
    if (k == alias) return name;
  return {};
}

// Needs the exact name; others give no samples. Voices are built anew on each call, so the noise
// restarts from its seed and an effect comes out the same each time.
std::vector<float> SynthesiseEffect(const std::string& name) {
  if (name == "DroppingBox")
    return Render(0.35f, Mix({Thump(110, 45, 11, 0.9f), FilteredNoise(0.92f, 1.6f, 18)}));
  if (name == "PickingUpBox")
    return Render(0.22f, Mix({FilteredNoise(0.6f, 0.7f, 14), Thump(160, 90, 25, 0.35f)}));
  if (name == "PlacingProduct")
    return Render(0.09f, Mix({Bell(620, 55, 0.5f), FilteredNoise(0.3f, 0.4f, 120)}));
  if (name == "Coin")
    return Render(0.5f, Mix({Bell(2350, 9, 0.45f), Bell(3120, 12, 0.25f, 0.035f)}));
  if (name == "MoneyPaper")
    return Render(0.26f, Mix({FilteredNoise(0.15f, 0.5f, 30), FilteredNoise(0.2f, 0.45f, 35, 0.11f)}));
  if (name == "CashRegisterOpen")
    return Render(0.7f, Mix({Bell(1760, 6, 0.4f), FilteredNoise(0.85f, 1.2f, 10, 0.08f), Thump(90, 60, 14, 0.5f)}));
  if (name == "CashRegisterClose")
    return Render(0.3f, Mix({Thump(130, 55, 16, 0.8f), FilteredNoise(0.5f, 0.6f, 40)}));
  if (name == "ScanningProduct") return Render(0.14f, Beep(1850, 0.12f, 0.6f));
  if (name == "Checkout")
    return Render(0.75f, Mix({Bell(880, 6, 0.35f), Bell(1320, 5, 0.35f, 0.16f)}));
  if (name == "MouseClick")
    return Render(0.04f, Mix({FilteredNoise(0.1f, 0.5f, 200), Bell(2100, 150, 0.3f)}));
  if (name == "SwitchOn")
    return Render(0.08f, Mix({FilteredNoise(0.2f, 0.6f, 120), Bell(1400, 90, 0.35f)}));
  if (name == "SwitchOff")
    return Render(0.08f, Mix({FilteredNoise(0.4f, 0.6f, 120), Bell(900, 90, 0.35f)}));
  // Beeps at 0 to 0.15 s and 0.22 to 0.37 s leave a gap of 0.07 s between them.
  if (name == "CheckoutWarning")
    return Render(0.42f, Mix({Beep(440, 0.15f, 0.45f), Beep(440, 0.15f, 0.45f, 0.22f)}));
  if (name == "Onclick") return Render(0.06f, Bell(1500, 70, 0.45f));
  if (name == "OnComplete")
    return Render(0.8f, Mix({Bell(660, 6, 0.3f), Bell(880, 6, 0.3f, 0.12f), Bell(1320, 5, 0.3f, 0.24f)}));
  if (name == "OnFailed")
    return Render(0.6f, Mix({Beep(330, 0.18f, 0.4f), Beep(247, 0.3f, 0.4f, 0.22f)}));
  return {};
}

// Reads the samples faster or slower, so the length changes with the pitch: 1000 samples at pitch
// 2 become 500. Pitch is held to 0.25 to 4.
std::vector<float> Repitch(const std::vector<float>& samples, float pitch) {
  pitch = std::clamp(pitch, 0.25f, 4.0f);
  if (samples.empty()) return {};
  size_t n = std::max<size_t>(1, size_t(float(samples.size()) / pitch));
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    float src = float(i) * pitch;
    // At pitch 1.5, output 3 reads position 4.5, half of sample 4 and half of sample 5. Both
    // indexes stop at the last sample, so the end never reads past the input.
    size_t a = std::min(samples.size() - 1, size_t(src));
    size_t b = std::min(samples.size() - 1, a + 1);
    float f = src - float(a);
    out[i] = samples[a] * (1 - f) + samples[b] * f;
  }
  return out;
}

}  // namespace tw::render
