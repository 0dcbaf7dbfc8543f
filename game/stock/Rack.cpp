/*
 * Runs a storage rack as a whole: its saved record, its slots, and the steps of being loaded,
 * carried, placed and packed. Loading goes through SetData, which poses the rack and gives each
 * slot its part of the record. A move starts with StartPlacingMode, which takes the rack out of
 * use, and ends either in Place, which puts it back, or in Despawn, which returns it to the pool.
 * The slots are gathered from the hierarchy on first need and kept.
 */
#include "game/stock/Rack.h"

#include "engine/content/FieldReader.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/runtime/Log.h"
#include "game/core/FurnitureSO.h"
#include "game/core/IDManager.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/player/Highlightable.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/FixtureHelpers.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/RackManager.h"
#include "game/stock/RackSlot.h"

namespace tillwick {

namespace {
// Loose boxes of a slot the model lacks go in a row along the rack's right side.
constexpr float kLooseGap = 0.35f;
constexpr float kLooseStep = 0.5f;
}  // namespace

void Rack::Configure(tw::FieldReader& f) {
  f.ReadComponent("m_Highlightable", m_Highlightable);
  f.Read("m_ID", m_ID);
}

void Rack::Awake() {
  if (!m_Highlightable) m_Highlightable = GetGameObject()->GetComponent<Highlightable>();
}

void Rack::CollectSlots() {
  if (m_SlotsCollected) return;
  m_RackSlots = GetGameObject()->GetComponentsInChildren<RackSlot>(true);
  m_SlotsCollected = true;
}

const std::vector<RackSlot*>& Rack::Slots() {
  CollectSlots();
  return m_RackSlots;
}

std::vector<RackSlot*> Rack::RackSlots() { return Slots(); }

FurniturePlacingMode* Rack::PlacingMode() const { return GetGameObject()->GetComponent<FurniturePlacingMode>(); }

std::shared_ptr<RackData> Rack::Data() {
  // A record that lists no slots is replaced by one built here. The new one holds the slots' own
  // records, so what a slot changes later shows up in it without another call.
  if (m_RackData && !m_RackData->RackSlots.empty()) return m_RackData;
  CollectSlots();
  auto data = std::make_shared<RackData>();
  for (RackSlot* slot : m_RackSlots) data->RackSlots.push_back(slot->Data());
  data->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
  data->FurnitureID = m_ID;
  m_RackData = data;
  return m_RackData;
}

void Rack::SetData(std::shared_ptr<RackData> data) {
  m_RackData = std::move(data);
  Initialize();
}

bool Rack::HasBox() {
  for (RackSlot* slot : Slots())
    if (slot->HasBox()) return true;
  return false;
}

void Rack::EnableBoxColliders(bool enable) {
  for (RackSlot* slot : Slots()) slot->EnableBoxColliders(enable);
}

void Rack::Initialize() {
  if (!m_RackData) return;
  // The pose comes before the slots: they spawn boxes at saved world poses and parent them under
  // themselves, so moving the rack afterwards would drag the boxes off their places.
  GetTransform().SetPositionAndRotation(m_RackData->Transform.Position, m_RackData->Transform.Rotation);
  CollectSlots();
  auto& records = m_RackData->RackSlots;
  if (records.size() > m_RackSlots.size()) {
    tw::Log::Warning(GetGameObject()->Name + " has " + std::to_string(m_RackSlots.size()) +
                     " slots; the saved record lists " + std::to_string(records.size()) +
                     ", the boxes of the extra ones are set down beside it");
    // With six saved slots on a model of four, the boxes of records 4 and 5 go to the floor and
    // the list is cut to four. The counter runs on across the extra slots, so their boxes share
    // one row.
    int placed = 0;
    for (size_t i = m_RackSlots.size(); i < records.size(); ++i)
      if (records[i]) SetDownLoose(*records[i], placed);
    records.resize(m_RackSlots.size());
  }
  // From here on record i belongs to slot i, and none of the records is null.
  for (size_t i = records.size(); i < m_RackSlots.size(); ++i) records.push_back(std::make_shared<RackSlotData>());
  for (size_t i = 0; i < m_RackSlots.size(); ++i) {
    if (!records[i]) records[i] = std::make_shared<RackSlotData>();
    m_RackSlots[i]->SetData(records[i]);
  }
}

void Rack::SetDownLoose(RackSlotData& extra, int& placed) {
  BoxGenerator* generator = BoxGenerator::Instance();
  InventoryManager* inventory = InventoryManager::Instance();
  IDManager* ids = IDManager::Instance();
  const FurnitureSO* so = ids ? ids->FurnitureSO(m_ID) : nullptr;
  // Without a known model the rack counts as 2 wide. Half of that is 1, so the boxes stand 1.35,
  // 1.85 and 2.35 from the rack's centre.
  float half = so ? so->Look.Size.x / 2 : 1.0f;
  tw::Transform& t = GetTransform();
  for (const std::shared_ptr<BoxData>& record : extra.RackedBoxDatas) {
    if (!record) continue;
    // Beside the rack on the floor, a little apart, so none starts inside another.
    tw::Vec3 at = t.Position() + t.Right() * (half + kLooseGap + kLooseStep * float(placed)) + tw::Vec3{0, 0.02f, 0};
    record->Transform = TransformData(at, t.Rotation());
    ++placed;
    // Listed before the spawn, so the inventory has the record even when no box can be made.
    if (inventory) inventory->AddBox(record);
    if (!generator || !generator->SpawnBox(at, t.Rotation(), record))
      tw::Log::Error(GetGameObject()->Name + ": a box of a slot it lacks couldn't be set down; its record is kept");
  }
  extra.Clear();
}

// Only checks that a move is possible; RackInteraction starts it through StartPlacingMode.
bool Rack::HoldingInteract() {
  if (!PlacingMode()) {
    tw::Log::Warning(GetGameObject()->Name + " doesn't have FurniturePlacingMode");
    return false;
  }
  if (!FurniturePlacer::Instance()) {
    tw::Log::Warning(GetGameObject()->Name + ": the store has no furniture placer to move it with");
    return false;
  }
  return true;
}

void Rack::RemoveFromRackManagerWhileCarrying() {
  for (RackSlot* slot : Slots()) slot->RemoveFromRackManagerWhileCarrying();
}

void Rack::AddBackToRackManagerAfterPlaced() {
  for (RackSlot* slot : Slots()) slot->AddBackToRackManagerAfterPlaced();
}

void Rack::StartPlacingMode() {
  m_Despawning = false;
  if (RackManager* manager = RackManager::Instance()) manager->RemoveRack(this);
  RemoveFromRackManagerWhileCarrying();
  EnableBoxColliders(false);
  SetObstacleEnabled(false);
}

void Rack::Place() {
  if (m_RackData) m_RackData->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
  // Box records hold world poses, and the boxes have travelled with the rack, so each one is
  // written again.
  for (RackSlot* slot : Slots()) slot->WriteBoxPoses();
  AddBackToRackManagerAfterPlaced();
  EnableBoxColliders(true);
  SetObstacleEnabled(true);
}

void Rack::Despawn() {
  // A second call while the rack is shrinking does nothing, so it goes back to the pool once.
  // ResetForPool clears the flag for the next use.
  if (m_Despawning) return;
  m_Despawning = true;
  if (RackManager* manager = RackManager::Instance()) manager->RemoveRack(this);
  Rack* self = this;
  ShrinkAway(GetTransform(), [self] { RackManager::ReturnToPool(self); });
}

void Rack::AddOrRemoveRenderer(const std::vector<tw::ShapeRenderer*>& renderers, bool add) {
  if (m_Highlightable) m_Highlightable->AddOrRemoveRenderer(renderers, add);
}

void Rack::SetObstacleEnabled(bool enabled) {
  if (auto* obstacle = GetGameObject()->GetComponent<tw::NavMeshObstacle>()) obstacle->SetEnabled(enabled);
}

void Rack::ResetForPool() {
  for (RackSlot* slot : Slots()) slot->ResetForPool();
  // Drops only this rack's hold on the record; the slots have already switched to fresh ones.
  m_RackData.reset();
  m_Despawning = false;
  // A rack packed while carried never reaches Place, so its obstacle is switched back on here.
  SetObstacleEnabled(true);
}

}  // namespace tillwick
