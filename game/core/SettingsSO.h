#pragma once
// Authored settings read by the day, expense and customer systems.
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/runtime/Curve.h"

namespace tillwick {

class ExpensesSO {
 public:
  float IndoorLightExpensePerSecond = 0;
  float SmallFridgeExpensePerSecond = 0;
  float LargeFridgeExpensePerSecond = 0;
  float FreezerExpensePerSecond = 0;
  float DefaultDailyRent = 0;
  int BillPaymentDueDate = 0;
};

class CustomerSpawnSettingSO {
 public:
  tw::Vec2 SpawnTimeRange;      // seconds between spawns, min and max
  tw::Vec2i PlayerLevelRange;   // store levels, both ends included
};

class CustomerStrategySO {
 public:
  float DisplayedProductsRate = 0;
  float UnlockedProductsRate = 0;
  float ExpectedProductsRate = 0;
  int MaxProductVariantsCountToBuy = 1;
  int MaxProductCountToBuy = 1;
  tw::Vec2i LevelRange;
};

class LightingPresetsSO {
 public:
  std::vector<tw::Gradient> AmbientColors;  // sky, equator, ground
  tw::AnimationCurve LightTemperatures;
  tw::AnimationCurve LightIntensities;
  tw::AnimationCurve SkyboxTransition;
  tw::Vec3 SunStartingAngles;
  tw::Vec3 SunSetAngles;
  float SkyboxRotationStartingValue = 0;
};

}  // namespace tillwick
