#pragma once
// What the shader's light uniforms hold for one frame, gathered from the scene's Light components
// and RenderSettings. Kept apart from OSG so the choice of lights can be checked without a GL.
#include <vector>

#include "engine/graphics/Renderables.h"

namespace tw::render {

struct PointLightData {
  Vec3 Position;
  float Range = 10;
  Vec3 Color;  // times intensity
  bool Spot = false;
  Vec3 Direction{0, 0, 1};
  float CosHalfAngle = 0.5f;
};

struct FrameLighting {
  Vec3 SunDirection{0.3f, -0.8f, 0.5f};  // the way the light travels
  Vec3 SunColor;                         // times intensity; black without a sun
  std::vector<PointLightData> Lights;    // nearest first
};

// The sun is the first enabled Light marked IsSun, else the first directional one. The other
// enabled lights with a range are taken nearest to the eye first, at most maxLights of them.
FrameLighting GatherLighting(const std::vector<Light*>& lights, Vec3 eye, int maxLights);

// sRGB colour to linear light.
float SrgbToLinear(float c);
Vec3 LinearRgb(Color c);
float Luminance(Vec3 linear);

// The slowly adapting exposure: how bright the scene around the eye is, and what exposure brings
// it to the key brightness.
struct ExposureScene {
  float Ambient = 0;             // luminance of the sky's ambient at the horizon
  float Sun = 0;                 // luminance of the sun's light
  float Lamps = 0;               // luminance the lamps around the eye add
  float Inside = 0;              // 0 in the street .. 1 indoors
  float InteriorSkyAmbient = 0.3f;
  float Key = 0.42f;
  float MinExposure = 0.55f, MaxExposure = 2.6f;
};
float TargetExposure(const ExposureScene& scene);
// One frame's step from current towards target, most of the way in `seconds`.
float AdaptExposure(float current, float target, float dt, float seconds);

// The frame's lights whose range reaches the box from `low` to `high` (a batch's bound), by index
// into frame.Lights: point lights first, then spot lights, each in the frame's order. Returns how
// many there are (at most kMaxBatchLights); `points` says how many of them come first as points.
constexpr int kMaxBatchLights = 8;
int LightsReaching(const FrameLighting& frame, Vec3 low, Vec3 high, int (&out)[kMaxBatchLights], int& points);

// The sky colours after blending towards the evening palette.
struct SkyColors {
  Color Top, Horizon;
};
SkyColors BlendedSky(const RenderSettings& settings);

}  // namespace tw::render
