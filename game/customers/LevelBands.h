#pragma once
// The level-banded lookup of the customer settings: the first entry whose band holds the store
// level, or else the last entry. Null only for an empty list (the catalogue check forbids one).
#include <memory>
#include <vector>

#include "engine/runtime/Math.h"

namespace tillwick {

template <class T, class RangeOf>
std::shared_ptr<const T> EntryForLevel(const std::vector<std::shared_ptr<const T>>& list, int level, RangeOf rangeOf) {
  for (const auto& entry : list) {
    tw::Vec2i range = rangeOf(*entry);
    if (range.x <= level && level <= range.y) return entry;
  }
  return list.empty() ? nullptr : list.back();
}

// The store level now; 1 without a level manager in the scene.
int CurrentStoreLevel();

}  // namespace tillwick
