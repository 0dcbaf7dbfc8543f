#pragma once
// The game's music, made at start-up like the effects: a gentle looping tune for the shop
// (plucked chords over a soft bass and pad), built so its end runs straight into its start.
#include <string>
#include <vector>

namespace tw::render {

// "Corner Shop", the one track so far (case and spaces aside). Empty for any other name.
std::vector<float> SynthesiseMusic(const std::string& name);
bool IsSynthMusic(const std::string& name);

}  // namespace tw::render
