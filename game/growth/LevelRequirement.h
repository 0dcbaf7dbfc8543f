#pragma once
// The store points needed to leave one store level.
namespace tillwick {

struct LevelRequirement {
  int RequiredPoints = 0;
};

}  // namespace tillwick
