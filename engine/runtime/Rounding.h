#pragma once
// Money is single precision; where it is paid, stored or shown it is rounded half to even to two
// decimals, computed on the value widened to double and narrowed back to float. This is the one
// helper for that rule (so 2.675f, which is slightly below 2.675 as a double, becomes 2.67).
#include <cmath>

namespace tw {

// Rounds half to even to `decimals` places: scale, round to nearest even, scale back.
inline double RoundHalfEven(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;  // the default rounding mode breaks ties to even
}

inline float RoundMoney(float value) { return float(RoundHalfEven(double(value), 2)); }

}  // namespace tw
