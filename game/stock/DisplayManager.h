#pragma once
// Every display in the store, their saved records (the save game's own DisplayDatas list) and
// the registry from a product to the slots labelled for it, through which customers, restockers,
// the inventory and the tutorial find products without walking every shelf.
#include <map>
#include <memory>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataStock.h"

namespace tillwick {

class Display;
class DisplaySlot;

class DisplayManager : public tw::Singleton<DisplayManager> {
 public:
  using DisplayDataList = std::vector<std::shared_ptr<DisplayData>>;
  using Registry = std::map<int, std::vector<DisplaySlot*>>;

  // Raised once per completed order holding at least one display.
  tw::Event<> onPurchasedDisplay;

  // The slots registered for the product (empty without any); with hasProduct only those holding
  // at least one unit. A copy either way, so a caller may keep it while shelves change (the live
  // lists are DisplayedProducts()).
  std::vector<DisplaySlot*> GetDisplaySlots(int productID, bool hasProduct) const;
  // Every slot of every display labelled for the product and holding nothing, display order
  // then slot order.
  std::vector<DisplaySlot*> GetLabeledEmptyDisplaySlots(int productID) const;
  // A display drawn uniformly, then its RandomSlot (there must be a display).
  DisplaySlot* GetRandomDisplaySlot() const;
  // The first slot under the registry's first product (there must be one); not random.
  DisplaySlot* GetRandomFilledDisplay() const;
  int GetDisplayedProductCount(int productID) const;
  bool HasAnythingDisplayed() const { return !m_DisplayedProducts.empty(); }
  const Registry& DisplayedProducts() const { return m_DisplayedProducts; }

  // A product identifier <= 0 registers nothing; a slot is listed once.
  void AddDisplaySlot(int productID, DisplaySlot* slot);
  void RemoveDisplaySlot(int productID, DisplaySlot* slot);
  // The display and its record join, or leave, the store (a record once, by identity).
  void AddDisplay(Display* display);
  void RemoveDisplay(Display* display);

  const std::vector<Display*>& Displays() const { return m_Displays; }
  const DisplayDataList& DisplayDatas() const { return *m_DisplayDatas; }
  void SetData(const DisplayDataList& data) { *m_DisplayDatas = data; }

  // Builds the saved displays (the scene's defaults go back to the pool).
  void LoadDisplayData();
  // Records of older saves carry no furniture identifier: the slot count tells the model.
  static void LoadFurnitureID(DisplayData& record);
  // A display model from the pool under the manager at a pose; none (logged) for an unknown
  // furniture identifier or a model without a Display.
  Display* SpawnDisplay(int furnitureID, tw::Vec3 position, tw::Quat rotation);
  // A display goes back to the pool, emptied.
  static void ReturnToPool(Display* display);

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  // Without a save game (tools, some tests) the list lives here.
  DisplayDataList m_LocalDatas;
  DisplayDataList* m_DisplayDatas = &m_LocalDatas;
  std::vector<Display*> m_Displays;
  Registry m_DisplayedProducts;
};

}  // namespace tillwick
