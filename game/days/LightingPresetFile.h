#pragma once
// Reads a lighting preset from a JSON file under the content folder, in the catalogue's
// lighting.json shape, for scenes that light their day with a preset of their own.
#include <memory>
#include <string>

namespace tillwick {

class LightingPresetsSO;

// Null with the reason in error when the file is missing or not a preset.
std::shared_ptr<const LightingPresetsSO> LoadLightingPresetFile(const std::string& relativePath, std::string& error);

}  // namespace tillwick
