#pragma once
// The store's stock books: every loose or carried product box's record and every unopened
// furniture box's record (the save game's own BoxDatas and FurnitureBoxDatas lists, so adding
// here is saving), and the units of each product standing on display slots. At start-up the
// displayed counts are rebuilt from the shelves and the saved boxes are brought back where they lay.
#include <memory>
#include <vector>

#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataStock.h"

namespace tillwick {

class InventoryManager : public tw::Singleton<InventoryManager> {
 public:
  using Boxes = std::vector<std::shared_ptr<BoxData>>;
  using ShelfBoxes = std::vector<std::shared_ptr<FurnitureBoxData>>;
  using Counts = tw::OrderedMap<int, int>;

  // The products with at least one unit on display, in the order they were first counted.
  std::vector<int> DisplayedProducts() const;
  const Counts& Products() const { return m_DisplayedProducts; }
  // True once the product has been counted at all, also at 0.
  bool IsProductDisplayed(int productID) const { return m_DisplayedProducts.Contains(productID); }
  // Units on the shelves, as the slots hold them; units in boxes do not count.
  int ProductCount(int productID) const;
  void AddProductToDisplay(const ItemQuantity& quantity);
  void RemoveProductFromDisplay(const ItemQuantity& quantity);

  void AddBox(const std::shared_ptr<BoxData>& data);
  void AddBox(const std::shared_ptr<FurnitureBoxData>& data);
  // Removes that very record if present.
  void RemoveBox(const std::shared_ptr<BoxData>& data);
  void RemoveBox(const std::shared_ptr<FurnitureBoxData>& data);
  const Boxes& BoxesList() const { return *m_Boxes; }
  const ShelfBoxes& ShelfBoxesList() const { return *m_ShelfBoxes; }

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  Boxes m_LocalBoxes;  // without a save game
  ShelfBoxes m_LocalShelfBoxes;
  Boxes* m_Boxes = &m_LocalBoxes;
  ShelfBoxes* m_ShelfBoxes = &m_LocalShelfBoxes;
  Counts m_DisplayedProducts;
};

}  // namespace tillwick
