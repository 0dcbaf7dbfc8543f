/*
 * Draws all numbers from one shared generator, so the same seed and the same sequence of calls
 * repeat the same results.
 */
#include "engine/runtime/Random.h"

namespace tw {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 e{kDefaultSeed};
  return e;
}

void Random::Seed(uint64_t seed) {
  s_Seed = seed;
  Engine().seed(seed);
}

float Random::Range(float a, float b) {
  if (b < a) std::swap(a, b);
  // 24 random bits over [0, 2^24] inclusive make both ends reachable.
  uint64_t bits = Engine()() % ((1ull << 24) + 1);
  // Drawing 2^23 gives 0.5 and 2^24 gives exactly 1.
  float t = float(double(bits) / double(1ull << 24));
  return a + (b - a) * t;
}

int Random::RangeExclusive(int a, int b) {
  // The distribution requires its lower bound not to exceed its upper one.
  if (b <= a) return a;
  std::uniform_int_distribution<int> d(a, b - 1);
  return d(Engine());
}

int Random::RangeInclusive(int a, int b) {
  if (b < a) std::swap(a, b);
  std::uniform_int_distribution<int> d(a, b);
  return d(Engine());
}

}  // namespace tw
