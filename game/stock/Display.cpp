/*
 * Runs a fixture with product slots and ties it to its saved record. The slots are collected once,
 * on first need, and SetData then hands each one its part of the record. Carrying the fixture
 * takes its slots out of the display manager and Place puts them back, while Despawn shrinks it
 * away and returns it to the pool, where ResetForPool empties it.
 */
#include "game/stock/Display.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Tween.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/player/InteractionWarningType.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/WarningSystem.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/FixtureHelpers.h"

namespace tillwick {

void Display::Configure(tw::FieldReader& f) {
  f.ReadEnum("m_Type", m_Type,
             tw::EnumNames<tillwick::DisplayType>{{"FREEZER", tillwick::DisplayType::FREEZER},
                                                  {"FRIDGE", tillwick::DisplayType::FRIDGE},
                                                  {"CRATE", tillwick::DisplayType::CRATE},
                                                  {"SHELF", tillwick::DisplayType::SHELF}});
  f.Read("m_ID", m_ID);
}

// Runs its search once; slots added to the object later are not picked up.
void Display::CollectSlots() {
  if (m_SlotsCollected) return;
  m_DisplaySlots = GetGameObject()->GetComponentsInChildren<DisplaySlot>(true);
  m_SlotsCollected = true;
}

const std::vector<DisplaySlot*>& Display::Slots() {
  CollectSlots();
  return m_DisplaySlots;
}

std::shared_ptr<DisplayData> Display::Data() {
  // A record that lists no slots counts as missing and is built anew from the slots and the
  // current position.
  if (m_DisplayData && !m_DisplayData->DisplaySlots.empty()) return m_DisplayData;
  CollectSlots();
  auto data = std::make_shared<DisplayData>();
  for (DisplaySlot* slot : m_DisplaySlots) data->DisplaySlots.push_back(slot->Data());
  data->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
  data->FurnitureID = m_ID;
  m_DisplayData = data;
  return m_DisplayData;
}

void Display::SetData(std::shared_ptr<DisplayData> data) {
  m_DisplayData = std::move(data);
  Initialize();
}

DisplaySlot* Display::RandomSlot() {
  const auto& slots = Slots();
  int n = int(slots.size());
  if (n == 0) return nullptr;
  // The last slot is left out (only a one-slot display offers it).
  return slots[size_t(tw::Random::RangeInclusive(0, std::max(0, n - 2)))];
}

// Finds slots that still carry the product's ID but have run out of units.
std::vector<DisplaySlot*> Display::LabeledEmptySlots(int productID) {
  std::vector<DisplaySlot*> out;
  for (DisplaySlot* slot : Slots())
    if (slot->ProductID() == productID && !slot->HasProduct()) out.push_back(slot);
  return out;
}

bool Display::HasProduct() {
  for (DisplaySlot* slot : Slots())
    if (slot->HasProduct()) return true;
  return false;
}

void Display::EnablePriceTagColliders(bool enable) {
  for (DisplaySlot* slot : Slots()) slot->EnablePriceTagCollider(enable);
}

void Display::EnableLabelColliders(bool enable) {
  for (DisplaySlot* slot : Slots()) slot->EnableLabelCollider(enable);
}

void Display::Initialize() {
  // SetData may pass null; the fixture then keeps its position and its slots are untouched.
  if (!m_DisplayData) return;
  GetTransform().SetPositionAndRotation(m_DisplayData->Transform.Position, m_DisplayData->Transform.Rotation);
  CollectSlots();
  auto& records = m_DisplayData->DisplaySlots;
  if (records.size() > m_DisplaySlots.size())
    tw::Log::Warning(GetGameObject()->Name + " has " + std::to_string(m_DisplaySlots.size()) +
                     " slots; the saved record lists " + std::to_string(records.size()) +
                     ", the extra ones are kept but not shown");
  // Fills up a record that is too short: six slots with four saved entries gain the records of the
  // last two slots. After this the loop below can index every slot.
  for (size_t i = records.size(); i < m_DisplaySlots.size(); ++i) records.push_back(m_DisplaySlots[i]->Data());
  for (size_t i = 0; i < m_DisplaySlots.size(); ++i) {
    // A null entry becomes an empty record, stored back so that the slot and the saved list share
    // it.
    if (!records[i]) records[i] = std::make_shared<ItemQuantity>();
    m_DisplaySlots[i]->SetData(records[i]);
  }
}

// Only tells whether the fixture can be moved; it starts nothing itself.
bool Display::HoldingInteract() {
  if (!GetGameObject()->GetComponent<FurniturePlacingMode>()) {
    tw::Log::Error(GetGameObject()->Name + " doesn't have FurniturePlacingMode");
    return false;
  }
  if (!FurniturePlacer::Instance()) {
    tw::Log::Warning(GetGameObject()->Name + ": the store has no furniture placer to move it with");
    return false;
  }
  return true;
}

// What is switched off here is switched on again by Place, so the two belong together.
void Display::StartPlacingMode() {
  m_Despawning = false;
  RemoveFromDisplayManagerWhileCarrying();
  EnablePriceTagColliders(false);
  EnableLabelColliders(false);
  SetObstacleEnabled(false);
  if (PlayerInteraction* p = PlayerInteraction::Instance()) p->onDisplayMoved.Invoke(this);
}

void Display::SetObstacleEnabled(bool enabled) {
  if (auto* obstacle = GetGameObject()->GetComponent<tw::NavMeshObstacle>()) obstacle->SetEnabled(enabled);
}

bool Display::BoxUp() {
  if (HasProduct()) {
    if (WarningSystem* warnings = WarningSystem::Instance())
      warnings->RaiseInteractionWarning(InteractionWarningType::DISPLAY_HAS_PRODUCT);
    return false;
  }
  Despawn();
  return true;
}

void Display::Despawn() {
  // The object lives on until the shrinking ends, so a second call in that time must not remove
  // and return it again.
  if (m_Despawning) return;
  m_Despawning = true;
  if (DisplayManager* manager = DisplayManager::Instance()) manager->RemoveDisplay(this);
  Display* self = this;
  ShrinkAway(GetTransform(), [self] { DisplayManager::ReturnToPool(self); });
}

void Display::Place() {
  // Without a record there is nothing to update; Data reads the position when it builds one.
  if (m_DisplayData)
    m_DisplayData->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
  AddBackToDisplayManagerAfterPlaced();
  EnablePriceTagColliders(true);
  EnableLabelColliders(true);
  SetObstacleEnabled(true);
}

void Display::RemoveFromDisplayManagerWhileCarrying() {
  for (DisplaySlot* slot : Slots()) slot->RemoveFromDisplayManagerWhileCarrying();
}

void Display::AddBackToDisplayManagerAfterPlaced() {
  for (DisplaySlot* slot : Slots()) slot->AddBackToDisplayManagerAfterPlaced();
}

void Display::ResetForPool() {
  for (DisplaySlot* slot : Slots()) {
    slot->RemoveFromDisplayManagerWhileCarrying();
    slot->Clear();
  }
  // Dropping the record makes the next Data call build a new one, so the reused fixture does not
  // write into the old one.
  m_DisplayData.reset();
  m_Despawning = false;
  // The fixture may have been boxed up while carried, with its obstacle still off.
  SetObstacleEnabled(true);
}

}  // namespace tillwick
