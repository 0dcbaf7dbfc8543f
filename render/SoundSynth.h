#pragma once
// The game's sound effects, made at start-up from oscillators and noise envelopes rather than
// recorded files. Mono float samples in -1..1.
#include <string>
#include <vector>

namespace tw::render {

constexpr int kSynthRate = 44100;

// The effects by name: "DroppingBox", "PickingUpBox", "PlacingProduct", "Coin", "MoneyPaper",
// "CashRegisterOpen", "CashRegisterClose", "ScanningProduct", "Checkout", "MouseClick",
// "SwitchOn", "SwitchOff", "CheckoutWarning", and the menu clips "Onclick", "OnComplete",
// "OnFailed".
const std::vector<std::string>& SynthEffectNames();
// The effect a requested name means: the names above, case and spaces aside, and the short
// names the game may use ("Scan", "Drop", "PickUp", "Place", "Paper", "RegisterOpen",
// "RegisterClose", "Payment", "Click", "Warning"). Empty when none.
std::string ResolveEffectName(const std::string& requested);
// Empty for an unknown name. The same name always gives the same samples.
std::vector<float> SynthesiseEffect(const std::string& name);
// Played faster (pitch > 1, shorter) or slower; pitch is clamped to 0.25..4.
std::vector<float> Repitch(const std::vector<float>& samples, float pitch);

}  // namespace tw::render
