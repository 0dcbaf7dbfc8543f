#pragma once
// Fixtures the player buys and places: plain pieces, displays, racks and checkouts.
#include <string>

#include "engine/runtime/Math.h"
#include "game/core/CatalogueEnums.h"

namespace tillwick {

// How the fixture's template is built: an outer size, two colours and, for displays and racks,
// a grid of equal slots (columns side by side, rows stacked). Slot origins sit at the centre of
// each slot's floor; units and boxes are laid out from there by their grid layouts.
struct FurnitureLook {
  tw::Vec3 Size{1, 1, 1};  // metres
  tw::Color BodyColor = tw::Color::White();
  tw::Color TrimColor = tw::Color::White();
  int SlotColumns = 0;
  int SlotRows = 0;
  tw::Vec3 SlotSize;  // inner extent of one slot: width, height, depth
  int SlotCount() const { return SlotColumns * SlotRows; }
};

class FurnitureSO {
 public:
  virtual ~FurnitureSO() = default;

  int ID = -1;
  std::string FurnitureName;
  tillwick::BoxSize BoxSize = tillwick::BoxSize::_8x8x8;  // its flat-pack box
  std::string FurnitureIcon;
  std::string FurniturePrefab;
  FurnitureLook Look;
  float Cost = 0;
};

class DisplaySO : public FurnitureSO {
 public:
  tillwick::DisplayType DisplayType = tillwick::DisplayType::SHELF;
};

class RackSO : public FurnitureSO {};

class CheckoutSO : public FurnitureSO {
 public:
  tillwick::CheckoutType CheckoutType = tillwick::CheckoutType::MANUAL;
};

}  // namespace tillwick
