#pragma once
// Authored curves and colour ramps evaluated over a parameter: the day's light over its progress,
// purchase chances over a price position, spawn rates.
//
// Content writes a curve as points joined by straight lines, [[0, 0], [0.5, 80], [1, 100]], or as
// keys with tangents, [{"t": 0, "v": 0, "in": 0, "out": 2}, ...] (a missing tangent gives the
// straight line to the neighbour). A gradient is
//   {"mode": "blend", "colorKeys": [[0, "#FFB070"], [1, "#80A0FF"]], "alphaKeys": [[0, 1]]}
// with keys as [time, value] or {"t": time, "color": value} / {"t": time, "a": alpha}; colours
// are "#RRGGBB" or [r, g, b] in 0..1.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"

namespace tw {

struct Keyframe {
  float Time = 0;
  float Value = 0;
  float InTangent = 0;   // slope arriving at the key
  float OutTangent = 0;  // slope leaving it
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // A straight line between two points (a key at each end).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Linear(float valueStart, float valueEnd) { return Linear(0, valueStart, 1, valueEnd); }
  static AnimationCurve Constant(float value) { return Linear(0, value, 1, value); }

  // Cubic Hermite between neighbouring keys (the left key's out tangent, the right key's in
  // tangent); an infinite tangent on either side holds the left value up to the right key.
  // Outside the keys the first or last value holds; a curve without keys is 0.
  float Evaluate(float t) const;

  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return m_Keys; }
  bool Empty() const { return m_Keys.empty(); }

  // False (the reason in *error) when the JSON is not a curve; out is left unchanged then.
  static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string* error = nullptr);
  nlohmann::json ToJson() const;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> m_Keys;
};

enum class GradientMode { BLEND, FIXED };

struct GradientColorKey {
  Color Value;  // alpha unused: alpha has keys of its own
  float Time = 0;
};

struct GradientAlphaKey {
  float Alpha = 1;
  float Time = 0;
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::BLEND);

  // t is clamped to 0..1. BLEND interpolates between neighbouring keys; FIXED takes the first key
  // at or after t. Before the first key and after the last, that key holds. No colour keys give
  // white, no alpha keys opaque.
  Color Evaluate(float t) const;

  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& ColorKeys() const { return m_ColorKeys; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_AlphaKeys; }
  GradientMode Mode = GradientMode::BLEND;

  static bool FromJson(const nlohmann::json& json, Gradient& out, std::string* error = nullptr);
  nlohmann::json ToJson() const;

 private:
  std::vector<GradientColorKey> m_ColorKeys;  // sorted by time
  std::vector<GradientAlphaKey> m_AlphaKeys;
};

// For nlohmann's get<>() and assignment; from_json throws std::invalid_argument on bad data.
void to_json(nlohmann::json& j, const AnimationCurve& curve);
void from_json(const nlohmann::json& j, AnimationCurve& curve);
void to_json(nlohmann::json& j, const Gradient& gradient);
void from_json(const nlohmann::json& j, Gradient& gradient);

}  // namespace tw
