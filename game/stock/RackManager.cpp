/*
 * Spawns, lists and removes the store's racks, and finds slots for stock by product. At start it
 * either builds the racks from the saved records or, with none saved, respawns the scene's own
 * racks and records them. The list of racks and the list of records change together in AddRack and
 * RemoveRack, which raise the event only on a real change. The registry is filled by the slots
 * themselves, as they gain, lose or change their product.
 */
#include "game/stock/RackManager.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "game/core/FurnitureSO.h"
#include "game/core/IDManager.h"
#include "game/core/SaveManager.h"
#include "game/stock/FixtureHelpers.h"
#include "game/stock/Rack.h"
#include "game/stock/RackSlot.h"

namespace tillwick {

void RackManager::Awake() {
  // Points at the save game's own list instead of copying it, so each change made here is already
  // in the save. Start reads the list, so this has to be done by then.
  if (SaveManager* save = SaveManager::Instance()) m_RackDatas = &save->Progression.RackDatas;
}

void RackManager::Start() {
  // The scene's own racks: the defaults of a new game (the store ships none; racks are bought).
  m_Racks = GetGameObject()->GetComponentsInChildren<Rack>(true);
  if (!m_RackDatas->empty()) {
    LoadRackData();
    return;
  }
  std::vector<Rack*> defaults = m_Racks;
  m_Racks.clear();
  for (Rack* r : defaults) {
    // Id and pose are read before the rack is returned, because the pool may hand the same object
    // out again for the spawn below.
    int id = r->ID();
    tw::Vec3 position = r->GetTransform().Position();
    tw::Quat rotation = r->GetTransform().Rotation();
    ReturnToPool(r);
    Rack* spawned = SpawnRack(id, position, rotation);
    if (!spawned) continue;
    m_Racks.push_back(spawned);
    m_RackDatas->push_back(spawned->Data());
  }
}

int RackManager::FirstRackModel() {
  IDManager* ids = IDManager::Instance();
  if (!ids) return -1;
  for (const auto& f : ids->Furnitures())
    if (dynamic_cast<const RackSO*>(f.get())) return f->ID;
  return -1;
}

void RackManager::LoadRackData() {
  for (Rack* r : m_Racks) ReturnToPool(r);
  m_Racks.clear();
  IDManager* ids = IDManager::Instance();
  for (const std::shared_ptr<RackData>& record : *m_RackDatas) {
    if (!record) continue;
    // A record without a model (an older save) or of a model the catalogue lacks stands as the
    // first rack model, so that its boxes stay in the store.
    const FurnitureSO* so = nullptr;
    if (ids)
      for (const auto& f : ids->Furnitures())
        if (f && f->ID == record->FurnitureID) so = f.get();
    if (!dynamic_cast<const RackSO*>(so)) {
      int first = FirstRackModel();
      tw::Log::Warning("A saved rack with furniture id " + std::to_string(record->FurnitureID) +
                       " loads as rack model " + std::to_string(first));
      // The record itself is changed, so the next save keeps the replacement. Without any rack
      // model the id becomes -1, no rack is spawned, and the record stays in the list.
      record->FurnitureID = first;
    }
    Rack* rack = SpawnRack(record->FurnitureID, record->Transform.Position, record->Transform.Rotation);
    if (!rack) continue;
    rack->SetData(record);
    m_Racks.push_back(rack);
  }
}

Rack* RackManager::SpawnRack(int furnitureID, tw::Vec3 position, tw::Quat rotation) {
  tw::GameObject* o = SpawnFixtureObject(furnitureID, &GetTransform(), position, rotation, "rack");
  Rack* rack = o ? o->GetComponent<Rack>() : nullptr;
  if (o && !rack) {
    tw::Log::Error("The furniture " + std::to_string(furnitureID) + " is not a rack");
    // The wrong object goes back to the pool instead of standing in the store as a rack nobody
    // manages.
    if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(o);
  }
  return rack;
}

void RackManager::ReturnToPool(Rack* rack) {
  if (!rack) return;
  // Emptied before it is pooled, so the next user of the object gets no old boxes, record or
  // registry entries.
  rack->ResetForPool();
  if (tw::ObjectPool* pool = tw::ObjectPool::Current())
    pool->Return(rack->GetGameObject());
  else
    rack->GetGameObject()->SetActive(false);
}

RackSlot* RackManager::GetRackSlotThatHas(int productID) const {
  auto it = m_RackSlots.find(productID);
  if (it == m_RackSlots.end()) return nullptr;
  // A slot can be listed for its label while it holds no units, so each one is asked.
  for (RackSlot* slot : it->second)
    if (slot->HasProduct()) return slot;
  return nullptr;
}

RackSlot* RackManager::GetRackSlotThatHasSpaceFor(int productID, int /*boxID*/) const {
  // Searches the racks, not the registry. A carried rack has left m_Racks, so its slots are not
  // offered. The first pass fills up slots of the same product before the second opens an empty
  // one.
  for (Rack* rack : m_Racks)
    for (RackSlot* slot : rack->Slots())
      if (slot->ProductID() == productID && !slot->Full()) return slot;
  for (Rack* rack : m_Racks)
    for (RackSlot* slot : rack->Slots())
      if (slot->CurrentBoxID() == -1 && !slot->HasBox()) return slot;
  return nullptr;
}

std::vector<int> RackManager::ProductsInRacks() const {
  std::vector<int> out;
  out.reserve(m_RackSlots.size());
  for (const auto& [id, slots] : m_RackSlots) out.push_back(id);
  return out;
}

void RackManager::AddRackSlot(int productID, RackSlot* slot) { RegisterSlot(m_RackSlots, productID, slot); }

void RackManager::RemoveRackSlot(int productID, RackSlot* slot) { UnregisterSlot(m_RackSlots, productID, slot); }

void RackManager::AddRack(Rack* rack) {
  if (!rack) return;
  bool changed = false;
  if (std::find(m_Racks.begin(), m_Racks.end(), rack) == m_Racks.end()) {
    m_Racks.push_back(rack);
    changed = true;
  }
  // For a rack without a record this call makes one. Adding the same rack twice finds both entries
  // present and raises nothing.
  std::shared_ptr<RackData> data = rack->Data();
  if (std::find(m_RackDatas->begin(), m_RackDatas->end(), data) == m_RackDatas->end()) {
    m_RackDatas->push_back(data);
    changed = true;
  }
  if (changed) OnRackCountChanged.Invoke();
}

void RackManager::RemoveRack(Rack* rack) {
  if (!rack) return;
  size_t racks = m_Racks.size(), records = m_RackDatas->size();
  m_Racks.erase(std::remove(m_Racks.begin(), m_Racks.end(), rack), m_Racks.end());
  // Checked first, because Data() would otherwise build a record just to look for it.
  if (rack->HasData()) {
    std::shared_ptr<RackData> data = rack->Data();
    m_RackDatas->erase(std::remove(m_RackDatas->begin(), m_RackDatas->end(), data), m_RackDatas->end());
  }
  // A rack already out (carried, then packed) leaves nothing to tell.
  if (m_Racks.size() != racks || m_RackDatas->size() != records) OnRackCountChanged.Invoke();
}

}  // namespace tillwick
