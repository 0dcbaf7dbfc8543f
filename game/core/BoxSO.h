#pragma once
// One cardboard box model for products.
#include <string>

#include "engine/runtime/Math.h"
#include "game/core/CatalogueEnums.h"
#include "game/core/GridLayout.h"

namespace tillwick {

class BoxSO {
 public:
  int ID = -1;
  std::string BoxPrefab;  // template name
  tillwick::BoxSize BoxSize = tillwick::BoxSize::_8x8x8;
  tw::Vec3 PositionOffset;  // from the player's hold point while carried
  BoxGridLayout GridLayout;  // stacking on one rack slot
};

}  // namespace tillwick
