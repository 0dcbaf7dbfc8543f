/*
 * Both curve types have their keys sorted by the constructor and evaluate them through one shared
 * template, which depends on that order to find the two keys around a time.
 */
#include "game/core/Curves.h"

#include <algorithm>

namespace tillwick {

namespace {
template <class K, class V, class L>
V EvaluateKeys(const std::vector<K>& keys, float t, V none, L lerp) {
  if (keys.empty()) return none;
  if (t <= keys.front().Time) return keys.front().Value;
  if (t >= keys.back().Time) return keys.back().Value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const K& b = keys[i];
    if (t > b.Time) continue;
    const K& a = keys[i - 1];
    float span = b.Time - a.Time;
    // Keys at 0 and 0.5 worth 10 and 20 give 15 at time 0.25, since the fraction is 0.25 / 0.5.
    return span <= 0 ? b.Value : lerp(a.Value, b.Value, (t - a.Time) / span);
  }
  return keys.back().Value;
}
template <class K>
void SortKeys(std::vector<K>& keys) {
  // Stable, so two inner keys at one time keep their given order and form a step from the first
  // value to the second.
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.Time < b.Time; });
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_Keys(std::move(keys)) { SortKeys(m_Keys); }

float AnimationCurve::Evaluate(float time) const {
  return EvaluateKeys(m_Keys, time, 0.0f, [](float a, float b, float t) { return tw::Lerp(a, b, t); });
}

Gradient::Gradient(std::vector<Key> keys) : m_Keys(std::move(keys)) { SortKeys(m_Keys); }

tw::Color Gradient::Evaluate(float time) const {
  return EvaluateKeys(m_Keys, time, tw::Color::White(),
                      [](const tw::Color& a, const tw::Color& b, float t) { return tw::Lerp(a, b, t); });
}

}  // namespace tillwick
