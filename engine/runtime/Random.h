#pragma once
// One seedable random source for the whole game (--seed). The three kinds of draw the game's
// rules use are spelled out so that nobody has to remember which end is excluded.
#include <cstdint>
#include <random>

namespace tw {

class Random {
 public:
  static void Seed(uint64_t seed);
  // The seed the source was last given (its fixed start without one): what a recording notes.
  static uint64_t LastSeed() { return s_Seed; }
  static constexpr uint64_t kDefaultSeed = 0x7111'7111ull;
  // A float in [a, b], both ends possible.
  static float Range(float a, float b);
  // An integer in [a, b), the end excluded (a when b <= a).
  static int RangeExclusive(int a, int b);
  // An integer in [a, b], both ends included.
  static int RangeInclusive(int a, int b);
  // A uniform index into a collection of size n (n > 0).
  static int Index(int n) { return RangeExclusive(0, n); }
  // A float in [0, 1].
  static float Value() { return Range(0.0f, 1.0f); }
  static std::mt19937_64& Engine();

 private:
  static inline uint64_t s_Seed = kDefaultSeed;
};

}  // namespace tw
