/*
 * Keeps the displays in the store, the list of their saved records and the product-to-slot
 * registry. Start rebuilds the displays from the saved records or, when there are none, replaces
 * the scene's defaults with pooled displays and gives each a record. Slots enter and leave the
 * registry themselves as their labels change. Lookups by product read the registry, except the one
 * for labelled empty slots, which asks the displays.
 */
#include "game/stock/DisplayManager.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "game/core/FurnitureSO.h"
#include "game/core/IDManager.h"
#include "game/core/SaveManager.h"
#include "game/stock/Display.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/FixtureHelpers.h"

namespace tillwick {

void DisplayManager::Awake() {
  // Points at the save's own list instead of copying it, so records added or erased here change
  // the save directly. Start already reads the list, so this has to happen in Awake.
  if (SaveManager* save = SaveManager::Instance()) m_DisplayDatas = &save->Progression.DisplayDatas;
}

void DisplayManager::Start() {
  // The scene's own displays: the defaults of a new game.
  m_Displays = GetGameObject()->GetComponentsInChildren<Display>(true);
  if (!m_DisplayDatas->empty()) {
    LoadDisplayData();
    return;
  }
  std::vector<Display*> defaults = m_Displays;
  m_Displays.clear();
  for (Display* d : defaults) {
    // Identifier and pose are read before the return, because afterwards the object belongs to the
    // pool and may be the very one SpawnDisplay hands out.
    int id = d->ID();
    tw::Vec3 position = d->GetTransform().Position();
    tw::Quat rotation = d->GetTransform().Rotation();
    ReturnToPool(d);
    Display* spawned = SpawnDisplay(id, position, rotation);
    if (!spawned) continue;
    m_Displays.push_back(spawned);
    m_DisplayDatas->push_back(spawned->Data());
  }
}

void DisplayManager::LoadDisplayData() {
  // Pooling what stands first means a second call replaces the displays instead of doubling them.
  for (Display* d : m_Displays) ReturnToPool(d);
  m_Displays.clear();
  for (const std::shared_ptr<DisplayData>& record : *m_DisplayDatas) {
    if (!record) continue;
    if (record->FurnitureID == -1) LoadFurnitureID(*record);
    Display* display = SpawnDisplay(record->FurnitureID, record->Transform.Position, record->Transform.Rotation);
    // An unknown model keeps its record, so a later version that knows it finds the contents.
    if (!display) continue;
    // The record is already in the list being walked, so only m_Displays grows; adding to the list
    // here would upset the loop.
    display->SetData(record);
    m_Displays.push_back(display);
  }
}

void DisplayManager::LoadFurnitureID(DisplayData& record) {
  size_t slots = record.DisplaySlots.size();
  // Eight slots give 1, five give 2 and any other count, zero included, gives 3. The answer is
  // stored in the record, so the next load no longer finds -1.
  record.FurnitureID = slots == 8 ? 1 : slots == 5 ? 2 : 3;
}

Display* DisplayManager::SpawnDisplay(int furnitureID, tw::Vec3 position, tw::Quat rotation) {
  tw::GameObject* o = SpawnFixtureObject(furnitureID, &GetTransform(), position, rotation, "display");
  Display* display = o ? o->GetComponent<Display>() : nullptr;
  if (o && !display) {
    tw::Log::Error("The furniture " + std::to_string(furnitureID) + " (" + o->Name + ") is not a display");
    if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(o);
  }
  return display;
}

void DisplayManager::ReturnToPool(Display* display) {
  if (!display) return;
  display->ResetForPool();
  if (tw::ObjectPool* pool = tw::ObjectPool::Current())
    pool->Return(display->GetGameObject());
  else
    display->GetGameObject()->SetActive(false);
}

std::vector<DisplaySlot*> DisplayManager::GetDisplaySlots(int productID, bool hasProduct) const {
  auto it = m_DisplayedProducts.find(productID);
  if (it == m_DisplayedProducts.end()) return {};
  if (!hasProduct) return it->second;
  std::vector<DisplaySlot*> filled;
  filled.reserve(it->second.size());
  for (DisplaySlot* slot : it->second)
    if (slot->HasProduct()) filled.push_back(slot);
  return filled;
}

std::vector<DisplaySlot*> DisplayManager::GetLabeledEmptyDisplaySlots(int productID) const {
  std::vector<DisplaySlot*> out;
  for (Display* d : m_Displays)
    for (DisplaySlot* slot : d->LabeledEmptySlots(productID)) out.push_back(slot);
  return out;
}

DisplaySlot* DisplayManager::GetRandomDisplaySlot() const {
  if (m_Displays.empty()) return nullptr;
  return m_Displays[size_t(tw::Random::Index(int(m_Displays.size())))]->RandomSlot();
}

DisplaySlot* DisplayManager::GetRandomFilledDisplay() const {
  if (m_DisplayedProducts.empty()) return nullptr;
  // The map is sorted by product identifier, so with products 4 and 9 listed this is the first
  // slot under 4.
  return m_DisplayedProducts.begin()->second.front();
}

int DisplayManager::GetDisplayedProductCount(int productID) const {
  auto it = m_DisplayedProducts.find(productID);
  if (it == m_DisplayedProducts.end()) return 0;
  int total = 0;
  // Labelled slots without units add nothing: counts of 6, 0 and 4 give 10.
  for (DisplaySlot* slot : it->second) total += slot->ProductCount();
  return total;
}

void DisplayManager::AddDisplaySlot(int productID, DisplaySlot* slot) { RegisterSlot(m_DisplayedProducts, productID, slot); }

void DisplayManager::RemoveDisplaySlot(int productID, DisplaySlot* slot) {
  UnregisterSlot(m_DisplayedProducts, productID, slot);
}

void DisplayManager::AddDisplay(Display* display) {
  if (!display) return;
  if (std::find(m_Displays.begin(), m_Displays.end(), display) == m_Displays.end()) m_Displays.push_back(display);
  std::shared_ptr<DisplayData> data = display->Data();
  if (std::find(m_DisplayDatas->begin(), m_DisplayDatas->end(), data) == m_DisplayDatas->end())
    m_DisplayDatas->push_back(data);
}

void DisplayManager::RemoveDisplay(Display* display) {
  if (!display) return;
  m_Displays.erase(std::remove(m_Displays.begin(), m_Displays.end(), display), m_Displays.end());
  // Data() makes a record when there is none, so without this test one would be built just to be
  // removed.
  if (display->HasData()) {
    std::shared_ptr<DisplayData> data = display->Data();
    m_DisplayDatas->erase(std::remove(m_DisplayDatas->begin(), m_DisplayDatas->end(), data), m_DisplayDatas->end());
  }
}

}  // namespace tillwick
