#pragma once
// Every storage rack in the store, their saved records (the save game's own RackDatas list) and
// the registry from a product to the rack slots labelled for it, through which restockers find
// boxes to fetch and room to store them.
#include <map>
#include <memory>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataStock.h"

namespace tillwick {

class Rack;
class RackSlot;

class RackManager : public tw::Singleton<RackManager> {
 public:
  using RackDataList = std::vector<std::shared_ptr<RackData>>;
  using Registry = std::map<int, std::vector<RackSlot*>>;

  // Raised whenever a rack joins or leaves the store.
  tw::Event<> OnRackCountChanged;

  // The first slot listed under the product that holds units; none otherwise.
  RackSlot* GetRackSlotThatHas(int productID) const;
  // The first slot (rack order, then slot order) labelled for the product with room; otherwise
  // the first slot holding no box (whatever its label); otherwise none. Any box model fits.
  RackSlot* GetRackSlotThatHasSpaceFor(int productID, int boxID) const;
  // The products listed in the registry (a copy).
  std::vector<int> ProductsInRacks() const;
  const Registry& RackedProducts() const { return m_RackSlots; }

  // A product identifier <= 0 registers nothing; a slot is listed once.
  void AddRackSlot(int productID, RackSlot* slot);
  void RemoveRackSlot(int productID, RackSlot* slot);
  // The rack and its record join, or leave, the store (a record once, by identity).
  void AddRack(Rack* rack);
  void RemoveRack(Rack* rack);

  const std::vector<Rack*>& Racks() const { return m_Racks; }
  const RackDataList& Data() const { return *m_RackDatas; }
  void SetData(const RackDataList& data) { *m_RackDatas = data; }

  // Builds the saved racks (the scene's defaults go back to the pool).
  void LoadRackData();
  // A rack model from the pool under the manager at a pose; none (logged) for an unknown
  // furniture identifier or a model without a Rack.
  Rack* SpawnRack(int furnitureID, tw::Vec3 position, tw::Quat rotation);
  // The catalogue's first rack model (-1 without one).
  static int FirstRackModel();
  // A rack goes back to the pool, emptied.
  static void ReturnToPool(Rack* rack);

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  // Without a save game (tools, some tests) the list lives here.
  RackDataList m_LocalDatas;
  RackDataList* m_RackDatas = &m_LocalDatas;
  std::vector<Rack*> m_Racks;
  Registry m_RackSlots;
};

}  // namespace tillwick
