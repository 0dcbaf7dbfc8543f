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
