#include "render/SceneLighting.h"

#include <algorithm>
#include <cmath>

namespace tw::render {
namespace {
// The evening end of the sky blend; the day end comes from RenderSettings.
constexpr Color kEveningTop{0.16f, 0.14f, 0.32f, 1};
constexpr Color kEveningHorizon{0.93f, 0.52f, 0.3f, 1};

Vec3 Rgb(Color c, float s) { return {c.r * s, c.g * s, c.b * s}; }
}  // namespace

FrameLighting GatherLighting(const std::vector<Light*>& lights, Vec3 eye, int maxLights) {
  FrameLighting out;
  const Light* sun = nullptr;
  for (const Light* l : lights)
    if (l->IsActiveAndEnabled() && l->IsSun) { sun = l; break; }
  if (!sun)
    for (const Light* l : lights)
      if (l->IsActiveAndEnabled() && l->Type == LightType::DIRECTIONAL) { sun = l; break; }
  if (sun) {
    out.SunDirection = sun->GetTransform().Forward().Normalized();
    out.SunColor = Rgb(sun->EffectiveColor(), std::max(0.0f, sun->Intensity));
  }
  struct Candidate {
    float Distance;
    const Light* L;
  };
  std::vector<Candidate> near;
  for (const Light* l : lights) {
    if (l == sun || !l->IsActiveAndEnabled() || l->Type == LightType::DIRECTIONAL) continue;
    if (l->Range <= 0 || l->Intensity <= 0) continue;
    near.push_back({Distance(l->GetTransform().Position(), eye), l});
  }
  std::stable_sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) { return a.Distance < b.Distance; });
  if (int(near.size()) > maxLights) near.resize(size_t(std::max(0, maxLights)));
  for (const Candidate& c : near) {
    PointLightData d;
    const Transform& t = c.L->GetTransform();
    d.Position = t.Position();
    d.Range = c.L->Range;
    d.Color = Rgb(c.L->EffectiveColor(), c.L->Intensity);
    d.Spot = c.L->Type == LightType::SPOT;
    d.Direction = t.Forward().Normalized();
    d.CosHalfAngle = std::cos(Clamp(c.L->SpotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    out.Lights.push_back(d);
  }
  return out;
}

int LightsReaching(const FrameLighting& frame, Vec3 low, Vec3 high, int (&out)[kMaxBatchLights], int& points) {
  int n = 0;
  points = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < frame.Lights.size() && n < kMaxBatchLights; ++i) {
      const PointLightData& l = frame.Lights[i];
      if (l.Spot != (pass == 1)) continue;
      // The nearest point of the box to the light, against the light's reach.
      Vec3 q{Clamp(l.Position.x, low.x, high.x), Clamp(l.Position.y, low.y, high.y), Clamp(l.Position.z, low.z, high.z)};
      if ((q - l.Position).SqrLength() >= l.Range * l.Range) continue;
      out[n++] = int(i);
      if (pass == 0) ++points;
    }
  return n;
}

SkyColors BlendedSky(const RenderSettings& s) {
  float t = Clamp01(s.SkyBlend);
  return {Lerp(s.SkyTop, kEveningTop, t), Lerp(s.SkyHorizon, kEveningHorizon, t)};
}

}  // namespace tw::render
