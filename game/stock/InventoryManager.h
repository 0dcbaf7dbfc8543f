#pragma once
// The store's inventory of boxes. For now its furniture half: every unopened furniture box's
// record, which is the save game's own FurnitureBoxDatas list; at start-up the saved boxes are
// brought back where they lay.
#include <memory>
#include <vector>

#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataStock.h"

namespace tillwick {

class InventoryManager : public tw::Singleton<InventoryManager> {
 public:
  using ShelfBoxes = std::vector<std::shared_ptr<FurnitureBoxData>>;

  void AddBox(const std::shared_ptr<FurnitureBoxData>& data);
  // Removes that record if present.
  void RemoveBox(const std::shared_ptr<FurnitureBoxData>& data);
  const ShelfBoxes& ShelfBoxesList() const { return *m_ShelfBoxes; }

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  ShelfBoxes m_LocalBoxes;  // without a save game
  ShelfBoxes* m_ShelfBoxes = &m_LocalBoxes;
};

}  // namespace tillwick
