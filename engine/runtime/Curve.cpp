/*
 * Evaluates keyed curves and colour gradients and converts them to and from JSON. Both evaluators
 * search their keys by bisection, so each path that fills a key list sorts it by time or inserts
 * in order. The JSON readers build a local result and assign it to the output only after the whole
 * input has passed. A failure travels up as false with a text set by Fail, and the from_json hooks
 * at the end turn it into an exception.
 */
#include "engine/runtime/Curve.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tw {

using nlohmann::json;

namespace {

// Returns false so that a reader can report and leave in one statement; a null error just drops
// the text.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool ReadNumber(const json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!std::isfinite(d)) return false;
  out = float(d);
  return true;
}

// Tangents for straight lines between neighbours; an end key takes its one segment's slope.
void StraightTangents(std::vector<Keyframe>& keys, const std::vector<bool>& hasIn, const std::vector<bool>& hasOut) {
  for (size_t i = 0; i < keys.size(); ++i) {
    // Keys (0, 0), (0.5, 80) and (1, 100) give slopes of 160 and 40, so the middle key arrives
    // with 160 and leaves with 40. Two keys at the same time have no slope and get 0 instead of a
    // division by zero.
    auto slope = [&](size_t a, size_t b) {
      float dt = keys[b].Time - keys[a].Time;
      return dt > 0 ? (keys[b].Value - keys[a].Value) / dt : 0.0f;
    };
    if (!hasIn[i]) keys[i].InTangent = i > 0 ? slope(i - 1, i) : (keys.size() > 1 ? slope(0, 1) : 0.0f);
    if (!hasOut[i])
      keys[i].OutTangent = i + 1 < keys.size() ? slope(i, i + 1) : (i > 0 ? slope(i - 1, i) : 0.0f);
  }
}

bool ReadColor(const json& j, Color& out) {
  if (j.is_string()) return Color::FromHex(j.get<std::string>(), out);
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  // Alpha stays 1 when the array has three numbers.
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadNumber(j[i], c[i])) return false;
  out = Color{c[0], c[1], c[2], c[3]};
  return true;
}

// A [time, value] pair or an object with "t" and the value under valueKey.
const json* KeyParts(const json& key, const char* valueKey, float& time) {
  if (key.is_array() && key.size() == 2 && ReadNumber(key[0], time)) return &key[1];
  // The contains checks must come first: operator[] on a const json is undefined for a missing
  // key. The pointer returned points into key, so it lasts only as long as that JSON, and the
  // value behind it is still unchecked.
  if (key.is_object() && key.contains("t") && key.contains(valueKey) && ReadNumber(key["t"], time))
    return &key[valueKey];
  return nullptr;
}

// Stable, so keys sharing a time keep the order they were given in, which decides the value on
// each side of a jump.
template <class K>
void SortByTime(std::vector<K>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.Time < b.Time; });
}

}  // namespace

// ---- AnimationCurve ----

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) { SortByTime(m_Keys); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  float dt = timeEnd - timeStart;
  // The ends may come in reverse order: the slope is the same either way round, and the
  // constructor sorts the keys.
  float slope = dt != 0 ? (valueEnd - valueStart) / dt : 0.0f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
  // A key at a time already taken goes after the existing ones and replaces none of them.
  auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.Time,
                             [](float t, const Keyframe& k) { return t < k.Time; });
  m_Keys.insert(at, key);
}

float AnimationCurve::Evaluate(float t) const {
  if (m_Keys.empty()) return 0;
  // NaN would fail both range tests below and send the search to end(), which must not be
  // dereferenced.
  if (std::isnan(t)) t = m_Keys.front().Time;
  if (t <= m_Keys.front().Time) return m_Keys.front().Value;
  if (t >= m_Keys.back().Time) return m_Keys.back().Value;
  // Here t lies strictly between the first and last times, so right has a key before it and is not
  // end(). With two keys at 0.5, t = 0.5 picks the later one as k0, so the curve jumps to its
  // value there.
  auto right = std::upper_bound(m_Keys.begin(), m_Keys.end(), t,
                                [](float v, const Keyframe& k) { return v < k.Time; });
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  float dt = k1.Time - k0.Time;
  if (dt <= 0) return k1.Value;
  // Must come before the blend: at s = 0 an infinite tangent would be multiplied by a weight of 0
  // and give NaN.
  if (std::isinf(k0.OutTangent) || std::isinf(k1.InTangent)) return k0.Value;
  float s = (t - k0.Time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Weights of the left value, left tangent, right value and right tangent. The tangents are
  // slopes per unit of time while s runs from 0 to 1, hence the factor dt. With flat tangents,
  // keys (0, 0) and (2, 10) at t = 0.5 give s = 0.25, h01 = 0.15625 and a result of 1.5625.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.Value + h10 * dt * k0.OutTangent + h01 * k1.Value + h11 * dt * k1.InTangent;
}

bool AnimationCurve::FromJson(const json& j, AnimationCurve& out, std::string* error) {
  if (!j.is_array()) return Fail(error, "a curve is a list of keys");
  std::vector<Keyframe> keys;
  // Records which tangents were written, since a written 0 is a real flat tangent and must not be
  // replaced by the straight line's slope.
  std::vector<bool> hasIn, hasOut;
  for (size_t i = 0; i < j.size(); ++i) {
    const json& k = j[i];
    Keyframe key;
    bool in = false, out = false;
    const std::string which = "key " + std::to_string(i);
    if (k.is_array()) {
      if (k.size() != 2 || !ReadNumber(k[0], key.Time) || !ReadNumber(k[1], key.Value))
        return Fail(error, which + " is not a [time, value] pair");
    } else if (k.is_object()) {
      if (!k.contains("t") || !ReadNumber(k["t"], key.Time)) return Fail(error, which + " has no number \"t\"");
      if (!k.contains("v") || !ReadNumber(k["v"], key.Value)) return Fail(error, which + " has no number \"v\"");
      for (auto& [name, value] : k.items()) {
        if (name == "t" || name == "v") continue;
        float* target = name == "in" ? &key.InTangent : name == "out" ? &key.OutTangent : nullptr;
        if (!target) return Fail(error, which + " has an unknown field \"" + name + "\"");
        if (!ReadNumber(value, *target)) return Fail(error, which + ": \"" + name + "\" is not a number");
        (name == "in" ? in : out) = true;
      }
    } else {
      return Fail(error, which + " is neither a [time, value] pair nor an object");
    }
    keys.push_back(key);
    hasIn.push_back(in);
    hasOut.push_back(out);
  }
  // Sort the flags along with the keys.
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices, not keys, so one order serves all three lists: times 1, 0 give the order 1, 0.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a].Time < keys[b].Time; });
  std::vector<Keyframe> sorted;
  std::vector<bool> sIn, sOut;
  for (size_t i : order) {
    sorted.push_back(keys[i]);
    sIn.push_back(hasIn[i]);
    sOut.push_back(hasOut[i]);
  }
  // Only now are list neighbours also neighbours in time, which the slopes rely on.
  StraightTangents(sorted, sIn, sOut);
  out.m_Keys = std::move(sorted);
  return true;
}

json AnimationCurve::ToJson() const {
  json j = json::array();
  for (const Keyframe& k : m_Keys) {
    // Written as an object with both tangents, because a bare pair would be given straight-line
    // tangents on loading.
    json key = {{"t", k.Time}, {"v", k.Value}};
    // A step tangent has no JSON number; it is written as the flat tangent it nearly is.
    key["in"] = std::isfinite(k.InTangent) ? k.InTangent : 0.0f;
    key["out"] = std::isfinite(k.OutTangent) ? k.OutTangent : 0.0f;
    j.push_back(key);
  }
  return j;
}

// ---- Gradient ----

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : Mode(mode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  m_ColorKeys = std::move(colorKeys);
  m_AlphaKeys = std::move(alphaKeys);
  SortByTime(m_ColorKeys);
  SortByTime(m_AlphaKeys);
}

namespace {

// The value at t of keys sorted by time: blended, or the first key at or after t.
template <class K, class V, class Get, class Mix>
V Sample(const std::vector<K>& keys, float t, bool fixed, V none, Get get, Mix mix) {
  if (keys.empty()) return none;
  if (t <= keys.front().Time) return get(keys.front());
  if (t >= keys.back().Time) return get(keys.back());
  // Finds the first key at or after t. With keys at 0 and 0.5, t = 0.3 lands on the one at 0.5:
  // FIXED returns it as it is, while BLEND mixes the two at 0.3 / 0.5 = 0.6. An exact hit returns
  // the key without mixing.
  auto right = std::lower_bound(keys.begin(), keys.end(), t, [](const K& k, float v) { return k.Time < v; });
  if (fixed || right->Time <= t) return get(*right);
  const K& a = *(right - 1);
  const K& b = *right;
  float span = b.Time - a.Time;
  return mix(get(a), get(b), span > 0 ? (t - a.Time) / span : 1.0f);
}

}  // namespace

Color Gradient::Evaluate(float t) const {
  // NaN is replaced first, as clamping is no sure way to get rid of it.
  t = std::isnan(t) ? 0.0f : Clamp01(t);
  const bool fixed = Mode == GradientMode::FIXED;
  Color c = Sample(
      m_ColorKeys, t, fixed, Color::White(), [](const GradientColorKey& k) { return k.Value; },
      [](const Color& a, const Color& b, float s) { return Lerp(a, b, s); });
  // Alpha has its own keys at its own times, so it is sampled separately and overwrites whatever
  // alpha the colour keys carried.
  c.a = Sample(
      m_AlphaKeys, t, fixed, 1.0f, [](const GradientAlphaKey& k) { return k.Alpha; },
      [](float a, float b, float s) { return Lerp(a, b, s); });
  return c;
}

bool Gradient::FromJson(const json& j, Gradient& out, std::string* error) {
  if (!j.is_object()) return Fail(error, "a gradient is an object with \"colorKeys\"");
  Gradient g;
  for (auto& [name, value] : j.items()) {
    if (name == "mode") {
      std::string m = value.is_string() ? value.get<std::string>() : "";
      // The cast to unsigned char matters: std::tolower is undefined for negative char values.
      std::transform(m.begin(), m.end(), m.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
      if (m == "blend")
        g.Mode = GradientMode::BLEND;
      else if (m == "fixed")
        g.Mode = GradientMode::FIXED;
      else
        return Fail(error, "\"mode\" is neither \"blend\" nor \"fixed\"");
    } else if (name == "colorKeys" || name == "alphaKeys") {
      if (!value.is_array()) return Fail(error, "\"" + name + "\" is not a list");
      const bool colors = name == "colorKeys";
      for (size_t i = 0; i < value.size(); ++i) {
        float time = 0;
        const json* v = KeyParts(value[i], colors ? "color" : "a", time);
        const std::string which = name + " " + std::to_string(i);
        if (!v) return Fail(error, which + " is not a [time, value] pair or a keyed object");
        if (colors) {
          GradientColorKey k;
          k.Time = time;
          if (!ReadColor(*v, k.Value)) return Fail(error, which + " has no colour \"#RRGGBB\" or [r, g, b]");
          g.m_ColorKeys.push_back(k);
        } else {
          GradientAlphaKey k;
          k.Time = time;
          if (!ReadNumber(*v, k.Alpha)) return Fail(error, which + " has no number alpha");
          g.m_AlphaKeys.push_back(k);
        }
      }
    } else {
      return Fail(error, "unknown gradient field \"" + name + "\"");
    }
  }
  // SetKeys takes its lists by value, so they have left g before its members are assigned, and
  // passing g its own lists works. The call is needed for the sorting.
  g.SetKeys(std::move(g.m_ColorKeys), std::move(g.m_AlphaKeys));
  out = std::move(g);
  return true;
}

json Gradient::ToJson() const {
  json colors = json::array(), alphas = json::array();
  // A braced list that starts with a number becomes a JSON array, so a key comes out as [time, [r,
  // g, b]]. A colour read from a hex string is therefore written back as numbers.
  for (auto& k : m_ColorKeys) colors.push_back({k.Time, {k.Value.r, k.Value.g, k.Value.b}});
  for (auto& k : m_AlphaKeys) alphas.push_back({k.Time, k.Alpha});
  return {{"mode", Mode == GradientMode::FIXED ? "fixed" : "blend"}, {"colorKeys", colors}, {"alphaKeys", alphas}};
}

// ---- nlohmann hooks ----

void to_json(json& j, const AnimationCurve& curve) { j = curve.ToJson(); }
// The hook returns void, so an exception is its only way to report bad data; the curve passed in
// keeps its old keys then.
void from_json(const json& j, AnimationCurve& curve) {
  std::string why;
  if (!AnimationCurve::FromJson(j, curve, &why)) throw std::invalid_argument("bad curve: " + why);
}
void to_json(json& j, const Gradient& gradient) { j = gradient.ToJson(); }
void from_json(const json& j, Gradient& gradient) {
  std::string why;
  if (!Gradient::FromJson(j, gradient, &why)) throw std::invalid_argument("bad gradient: " + why);
}

}  // namespace tw
