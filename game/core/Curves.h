#pragma once
// Authored curves and colour gradients evaluated at a position (the day's progress 0..1, a price
// position). Keys are kept sorted by time; values between keys are interpolated linearly and
// positions outside the keys take the nearest end key.
#include <vector>

#include "engine/runtime/Math.h"

namespace tillwick {

class AnimationCurve {
 public:
  struct Key {
    float Time = 0;
    float Value = 0;
  };
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);
  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return m_Keys; }
  bool Empty() const { return m_Keys.empty(); }

 private:
  std::vector<Key> m_Keys;
};

class Gradient {
 public:
  struct Key {
    float Time = 0;
    tw::Color Value;
  };
  Gradient() = default;
  explicit Gradient(std::vector<Key> keys);
  tw::Color Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return m_Keys; }
  bool Empty() const { return m_Keys.empty(); }

 private:
  std::vector<Key> m_Keys;
};

}  // namespace tillwick
