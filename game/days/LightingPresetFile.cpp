#include "game/days/LightingPresetFile.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "game/core/SettingsSO.h"

namespace tillwick {

std::shared_ptr<const LightingPresetsSO> LoadLightingPresetFile(const std::string& relativePath, std::string& error) {
  try {
    nlohmann::json j = tw::ContentLibrary::Get().ReadJson(relativePath);
    auto preset = std::make_shared<LightingPresetsSO>();
    preset->AmbientColors = j.at("AmbientColors").get<std::vector<tw::Gradient>>();
    if (preset->AmbientColors.size() != 3) throw std::invalid_argument("AmbientColors needs sky, equator and ground");
    preset->LightTemperatures = j.at("LightTemperatures").get<tw::AnimationCurve>();
    preset->LightIntensities = j.at("LightIntensities").get<tw::AnimationCurve>();
    if (j.contains("SkyboxTransition")) preset->SkyboxTransition = j.at("SkyboxTransition").get<tw::AnimationCurve>();
    auto angles = [&](const char* key) {
      auto v = j.at(key).get<std::vector<float>>();
      if (v.size() != 3) throw std::invalid_argument(std::string(key) + " needs three angles");
      return tw::Vec3{v[0], v[1], v[2]};
    };
    preset->SunStartingAngles = angles("SunStartingAngles");
    preset->SunSetAngles = angles("SunSetAngles");
    preset->SkyboxRotationStartingValue = j.at("SkyboxRotationStartingValue").get<float>();
    return preset;
  } catch (const std::exception& e) {
    error = "lighting preset " + relativePath + ": " + e.what();
    return nullptr;
  }
}

}  // namespace tillwick
