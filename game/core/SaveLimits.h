#pragma once
// What a save file may hold before it counts as damaged. The bounds sit far beyond anything play
// can reach and well inside what the game's arithmetic on the values can take (a day number is
// incremented and subtracted, counts are summed over a whole store), so that a tampered or
// corrupted file is refused at load instead of overflowing later. Values that are merely outside
// a feature's range (a negative count, a day below 1, a level above the last) are not refused
// here: the feature that owns them repairs them with a warning.
#include <cstddef>
#include <cstdint>

namespace tillwick::SaveLimits {

// The format written today; files without a version are version 1. A file with a higher version
// is left alone (neither read nor moved aside).
constexpr int kFormatVersion = 1;

// Deepest nesting of arrays and objects in a file (the game's own records nest about 8 deep).
constexpr std::size_t kMaxNesting = 64;

// Largest file read, in bytes (a store's save is a few hundred kilobytes).
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// Day numbers (the current day, the day prices last changed, a payment's issue day).
constexpr int kMaxDay = 1'000'000;

// Any single count (products in a box or slot, checkouts completed, points, levels, terms).
constexpr int kMaxCount = 100'000'000;

// Products held in the whole store: boxes, racks, display slots and the cart together.
constexpr std::int64_t kMaxStoreProducts = 100'000'000;

// Time of day in seconds, and coordinates and rotation components of a placement.
constexpr double kMaxTimeOfDay = 10'000'000.0;
constexpr double kMaxCoordinate = 1'000'000.0;

}  // namespace tillwick::SaveLimits
