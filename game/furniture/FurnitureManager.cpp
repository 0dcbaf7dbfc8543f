/*
 * Keeps the store's plain furniture and its saved records in step. Awake points the registry at
 * the save's own list, and Start then either records the scene's default pieces or replaces them
 * with the saved ones. Later additions and removals edit that same list, so they need no separate
 * copy into the save.
 */
#include "game/furniture/FurnitureManager.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "game/core/SaveManager.h"
#include "game/furniture/Furniture.h"
#include "game/furniture/FurnitureGenerator.h"
#include "game/furniture/FurniturePlacingMode.h"

namespace tillwick {

void FurnitureManager::Awake() {
  if (SaveManager* save = SaveManager::Instance()) m_FurnituresDatas = &save->Progression.FurnitureDatas;
}

void FurnitureManager::Adopt(Furniture* furniture) {
  if (!furniture) return;
  furniture->GetTransform().SetParent(&GetTransform(), true);
  if (furniture->m_PlacingMode) furniture->m_PlacingMode->SubscribeToMovingFurnitureInteraction();
}

void FurnitureManager::Start() {
  // Gathered before anything is spawned, since saved pieces are parented here too and would
  // otherwise count as defaults.
  m_DefaultFurnitures = GetGameObject()->GetComponentsInChildren<Furniture>(true);
  Records& records = *m_FurnituresDatas;
  if (records.empty()) {
    // The container and the registry share this list from now on.
    for (Furniture* f : m_DefaultFurnitures) {
      records.push_back(f->Data());
      Adopt(f);
    }
    return;
  }
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  // The defaults go back to the pool first, or they would stand among the saved pieces.
  for (Furniture* f : m_DefaultFurnitures)
    if (pool) pool->Return(f->GetGameObject());
  m_DefaultFurnitures.clear();
  FurnitureGenerator* generator = FurnitureGenerator::Instance();
  // Walking a copy keeps the loop valid even if the registry's list changes while pieces are
  // spawned.
  Records saved = records;
  for (const auto& data : saved) {
    if (!data) {
      tw::Log::Warning("The furniture data is null");
      continue;
    }
    Furniture* piece = nullptr;
    if (generator)
      if (tw::GameObject* o = generator->SpawnFurniture(data->FurnitureID, data->Transform.Position,
                                                        data->Transform.Rotation, &GetTransform()))
        piece = o->GetComponent<Furniture>();
    if (!piece) {
      tw::Log::Warning("Can't spawn furniture with id: " + std::to_string(data->FurnitureID));
      // The record stays in the list although no piece stands for it.
      continue;
    }
    // The piece gets the very record from the list, not a copy, because RemoveFurniture finds
    // records by pointer.
    piece->SetData(data);
    Adopt(piece);
  }
}

void FurnitureManager::AddFurniture(const std::shared_ptr<FurnitureData>& data) {
  if (!data) return;
  Records& records = *m_FurnituresDatas;
  // Compares pointers, not contents: adding the same record twice keeps one entry, while two equal
  // but separate records both stay.
  if (std::find(records.begin(), records.end(), data) == records.end()) records.push_back(data);
}

void FurnitureManager::RemoveFurniture(const std::shared_ptr<FurnitureData>& data) {
  if (!data) return;
  Records& records = *m_FurnituresDatas;
  records.erase(std::remove(records.begin(), records.end(), data), records.end());
}

}  // namespace tillwick
