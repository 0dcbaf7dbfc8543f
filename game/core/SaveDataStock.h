#pragma once
// Saved records of the things in the store: boxes, displays, racks, furniture, checkouts and the
// ordering cart. Lists hold shared records: a manager and the save container hold the very same
// objects, and a record is removed by identity.
#include <memory>
#include <vector>

#include "game/core/CatalogueEnums.h"
#include "game/core/SaveDataCommon.h"

namespace tillwick {

class ProductSO;

struct BoxData {
  BoxSize Size = BoxSize::_8x8x8;
  TransformData Transform;
  bool IsOpen = false;
  int ProductID = -1;  // -1: an empty box
  int ProductCount = 0;
  // The catalogue entry of ProductID; none for an empty box.
  const tillwick::ProductSO* Product() const;
};

struct DisplayData {
  TransformData Transform;
  // One per slot, in slot order; each is the very object the slot counts with.
  std::vector<std::shared_ptr<ItemQuantity>> DisplaySlots;
  int FurnitureID = -1;
};

struct RackSlotData {
  std::vector<std::shared_ptr<BoxData>> RackedBoxDatas;  // bottom first
  int ProductID = -1;
  int BoxID = -1;

  int BoxCount() const { return int(RackedBoxDatas.size()); }
  int TotalProductCount() const {
    if (RackedBoxDatas.empty() || ProductID == -1) return 0;
    int total = 0;
    for (auto& b : RackedBoxDatas) total += b->ProductCount;
    return total;
  }
  // Empties the slot; the label (ProductID) stays.
  void Clear() {
    RackedBoxDatas.clear();
    BoxID = -1;
  }
  void Setup(int productID, int boxID) {
    ProductID = productID;
    BoxID = boxID;
  }
};

struct RackData {
  TransformData Transform;
  std::vector<std::shared_ptr<RackSlotData>> RackSlots;
  int FurnitureID = -1;
};

struct FurnitureData {
  int FurnitureID = -1;
  TransformData Transform;
};

struct FurnitureBoxData {
  BoxSize Size = BoxSize::_8x8x8;
  TransformData Transform;
  int FurnitureID = -1;  // -1: an idle, empty box
};

struct CheckoutData {
  TransformData Transform;
  int FurnitureID = -1;
  bool IsOpen = true;
};

// The ordering cart: one entry per line, product -> boxes and furniture -> pieces.
struct CartData {
  std::vector<std::shared_ptr<ItemQuantity>> ProductInCarts;
  std::vector<std::shared_ptr<ItemQuantity>> FurnituresInCarts;
  void Clear() {
    ProductInCarts.clear();
    FurnituresInCarts.clear();
  }
};

}  // namespace tillwick
