/*
 * Keeps the box records and a running count of displayed units per product. Awake first points the
 * record lists at the save game; Start then rebuilds the counts and spawns a box for each saved
 * record. Later changes to the counts come in through AddProductToDisplay and
 * RemoveProductFromDisplay, while ProductCount asks the display manager directly, so the two
 * figures agree only while callers report what they move.
 */
#include "game/stock/InventoryManager.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "game/core/SaveManager.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"

namespace tillwick {

// The pointers are taken once, so the save manager must exist by now and outlive their use.
// Without one, the member lists stay in use and nothing added reaches a save.
void InventoryManager::Awake() {
  if (SaveManager* save = SaveManager::Instance()) {
    m_Boxes = &save->Progression.BoxDatas;
    m_ShelfBoxes = &save->Progression.FurnitureBoxDatas;
  }
}

// After the displays have loaded: the counts come from their registry.
void InventoryManager::Start() {
  m_DisplayedProducts = Counts();
  if (DisplayManager* displays = DisplayManager::Instance()) {
    for (const auto& [id, slots] : displays->DisplayedProducts()) {
      // A product with no slots gets no entry, while one whose slots are all empty is entered at
      // 0. Slots holding 4, 0 and 3 units give 7.
      if (slots.empty()) continue;
      int total = 0;
      for (DisplaySlot* slot : slots) total += slot->ProductCount();
      m_DisplayedProducts[id] = total;
    }
  }
  BoxGenerator* generator = BoxGenerator::Instance();
  // Without a generator the records stay listed, but no boxes appear.
  if (!generator) return;
  // Copies: a spawn must not see the list it walks change under it.
  Boxes boxes = *m_Boxes;
  for (const auto& data : boxes)
    if (data) generator->SpawnBox(data->Transform.Position, data->Transform.Rotation, data);
  ShelfBoxes shelfBoxes = *m_ShelfBoxes;
  for (const auto& data : shelfBoxes)
    if (data) generator->SpawnBox(data->Transform.Position, data->Transform.Rotation, data);
}

std::vector<int> InventoryManager::DisplayedProducts() const {
  std::vector<int> out;
  // Products that have sold out keep an entry at 0, which is passed over here.
  for (const auto& [id, count] : m_DisplayedProducts)
    if (count > 0) out.push_back(id);
  return out;
}

int InventoryManager::ProductCount(int productID) const {
  DisplayManager* displays = DisplayManager::Instance();
  return displays ? displays->GetDisplayedProductCount(productID) : 0;
}

void InventoryManager::AddProductToDisplay(const ItemQuantity& quantity) {
  // Only the first item of the quantity is counted, here and in the removal.
  m_DisplayedProducts[quantity.FirstItemID()] += quantity.FirstItemCount();
}

void InventoryManager::RemoveProductFromDisplay(const ItemQuantity& quantity) {
  int id = quantity.FirstItemID(), n = quantity.FirstItemCount();
  // Tested before the lookup below, so that a removal cannot start a new entry.
  if (!m_DisplayedProducts.Contains(id)) {
    tw::Log::Error("Can't remove a product that doesn't exist inside inventory");
    return;
  }
  int& s = m_DisplayedProducts[id];
  if (n < s) {
    s -= n;
    return;
  }
  // Removing 5 when 3 are counted warns and ends at 0, never below; removing exactly 3 ends at 0
  // without a warning.
  if (s != n) tw::Log::Warning("Removed only " + std::to_string(s) + " products since that's the count in inventory");
  s = 0;
}

void InventoryManager::AddBox(const std::shared_ptr<BoxData>& data) {
  if (!data) return;
  // Compares pointers, not contents: the same record is listed once, but two records with equal
  // data both stay.
  if (std::find(m_Boxes->begin(), m_Boxes->end(), data) == m_Boxes->end()) m_Boxes->push_back(data);
}

void InventoryManager::AddBox(const std::shared_ptr<FurnitureBoxData>& data) {
  if (!data) return;
  if (std::find(m_ShelfBoxes->begin(), m_ShelfBoxes->end(), data) == m_ShelfBoxes->end()) m_ShelfBoxes->push_back(data);
}

void InventoryManager::RemoveBox(const std::shared_ptr<BoxData>& data) {
  // A record that is not listed changes nothing; one that is stays alive while others still share
  // it.
  m_Boxes->erase(std::remove(m_Boxes->begin(), m_Boxes->end(), data), m_Boxes->end());
}

void InventoryManager::RemoveBox(const std::shared_ptr<FurnitureBoxData>& data) {
  m_ShelfBoxes->erase(std::remove(m_ShelfBoxes->begin(), m_ShelfBoxes->end(), data), m_ShelfBoxes->end());
}

}  // namespace tillwick
