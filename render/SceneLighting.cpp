#include "render/SceneLighting.h"

#include <algorithm>
#include <cmath>

namespace tw::render {
namespace {
// The evening end of the sky blend; the day end comes from RenderSettings.
constexpr Color kEveningTop{0.16f, 0.14f, 0.32f, 1};
constexpr Color kEveningHorizon{0.93f, 0.52f, 0.3f, 1};

// Light colours are authored in sRGB; the shader adds light up in linear terms.
Vec3 Rgb(Color c, float s) { return LinearRgb(c) * s; }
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

float SrgbToLinear(float c) {
  c = Clamp01(c);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Vec3 LinearRgb(Color c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }

float Luminance(Vec3 linear) { return 0.2126f * linear.x + 0.7152f * linear.y + 0.0722f * linear.z; }

float TargetExposure(const ExposureScene& s) {
  // What the eye takes in: indoors the lamps and the sky's share through the glass, outdoors
  // the sky and the sun; mixed across the doorway.
  float outside = s.Ambient + s.Sun * 0.45f;
  float inside = s.Ambient * s.InteriorSkyAmbient + s.Lamps + s.Sun * 0.06f;
  float seen = std::max(0.02f, Lerp(outside, inside, Clamp01(s.Inside)));
  return Clamp(s.Key / seen, s.MinExposure, s.MaxExposure);
}

float AdaptExposure(float current, float target, float dt, float seconds) {
  if (!(current > 0) || seconds <= 0) return target;
  // In stops, so getting brighter and darker take the same time.
  float k = 1.0f - std::exp(-std::max(0.0f, dt) / seconds);
  return std::exp(Lerp(std::log(current), std::log(target), k));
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
