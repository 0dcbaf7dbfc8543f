#include "game/stock/InventoryManager.h"

#include <algorithm>

#include "game/core/SaveManager.h"
#include "game/stock/BoxGenerator.h"

namespace tillwick {

void InventoryManager::Awake() {
  if (SaveManager* save = SaveManager::Instance()) m_ShelfBoxes = &save->Progression.FurnitureBoxDatas;
}

void InventoryManager::Start() {
  BoxGenerator* generator = BoxGenerator::Instance();
  if (!generator) return;
  ShelfBoxes saved = *m_ShelfBoxes;
  for (const auto& data : saved)
    if (data) generator->SpawnBox(data->Transform.Position, data->Transform.Rotation, data);
}

void InventoryManager::AddBox(const std::shared_ptr<FurnitureBoxData>& data) {
  if (!data) return;
  if (std::find(m_ShelfBoxes->begin(), m_ShelfBoxes->end(), data) == m_ShelfBoxes->end()) m_ShelfBoxes->push_back(data);
}

void InventoryManager::RemoveBox(const std::shared_ptr<FurnitureBoxData>& data) {
  m_ShelfBoxes->erase(std::remove(m_ShelfBoxes->begin(), m_ShelfBoxes->end(), data), m_ShelfBoxes->end());
}

}  // namespace tillwick
