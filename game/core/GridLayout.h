#pragma once
// How units sit inside a box or on a display slot, and how boxes stack on a rack slot. Both
// follow one grid rule (ItemPosition): a row fills towards -x, rows advance along +z, full layers
// stack along +y.
#include "engine/runtime/Math.h"
#include "game/core/CatalogueEnums.h"

namespace tillwick {

// A product's layout in its box or on one display slot.
struct GridLayout {
  BoxSize boxSize = BoxSize::_8x8x8;
  int productCount = 0;           // capacity of the box or slot
  tw::Vec3 firstObjectPosition;   // local position of unit 0
  tw::Vec3 productAngles;         // local Euler angles (degrees) of every unit
  tw::Vec3 spacing;               // step between units along x, y and z
  tw::Vec2i productPlacement;     // x units per row, y rows per layer
  float scaleMultiplier = 1.0f;   // uniform scale of every unit
  bool operator==(const GridLayout&) const = default;
};

// A box model's layout on one rack slot.
struct BoxGridLayout {
  BoxSize boxSize = BoxSize::_8x8x8;
  int boxCount = 0;  // boxes per rack slot
  tw::Vec3 firstBoxPosition;
  tw::Vec3 boxAngle;
  tw::Vec3 spacing;
  tw::Vec2i itemPlacement;
  float scaleMultiplier = 1.0f;
  bool operator==(const BoxGridLayout&) const = default;
};

class ItemPosition {
 public:
  static tw::Vec3 GetPosition(const GridLayout& layout, int index) {
    return Rule(layout.firstObjectPosition, layout.spacing, layout.productPlacement, index);
  }
  static tw::Vec3 GetPosition(const BoxGridLayout& layout, int index) {
    return Rule(layout.firstBoxPosition, layout.spacing, layout.itemPlacement, index);
  }

 private:
  static tw::Vec3 Rule(tw::Vec3 first, tw::Vec3 spacing, tw::Vec2i placement, int i) {
    int perRow = placement.x, rows = placement.y;
    if (perRow == 0) return first;
    float x = -spacing.x * float(i % perRow);
    float y = 0, z = 0;
    if (rows != 0) {
      int perLayer = perRow * rows;
      y = spacing.y * float(i / perLayer);
      z = spacing.z * float((i % perLayer) / perRow);
    }
    return first + tw::Vec3{x, y, z};
  }
};

}  // namespace tillwick
