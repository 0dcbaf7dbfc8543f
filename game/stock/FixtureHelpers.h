#pragma once
// What displays and racks do alike: the registry from a product to the slots labelled for it,
// taking a fixture model out of the pool, shrinking a packed fixture away into the pool, and the
// turn a packed fixture's box (or an unpacked fixture) takes to face the player.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"

namespace tillwick {

class FurnitureSO;

// Lists the slot once under the product; identifiers <= 0 (no label, an empty box) list nothing.
template <class Slot>
void RegisterSlot(std::map<int, std::vector<Slot*>>& registry, int productID, Slot* slot) {
  if (productID <= 0 || !slot) return;
  auto& list = registry[productID];
  if (std::find(list.begin(), list.end(), slot) == list.end()) list.push_back(slot);
}

// Unlists the slot; the product's key goes with its last slot.
template <class Slot>
void UnregisterSlot(std::map<int, std::vector<Slot*>>& registry, int productID, Slot* slot) {
  auto it = registry.find(productID);
  if (it == registry.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), slot), list.end());
  if (list.empty()) registry.erase(it);
}

// The furniture model's object from the pool under parent at a pose, or none (logged, with kind
// naming what was wanted: "display", "rack") when the identifier or its template is unknown.
tw::GameObject* SpawnFixtureObject(int furnitureID, tw::Transform* parent, tw::Vec3 position, tw::Quat rotation,
                                   const std::string& kind);
// Scales the fixture to 0 over the furniture placer's scale-down time, then gives it full size
// back and calls done (which returns it to its pool).
void ShrinkAway(tw::Transform& fixture, std::function<void()> done);
// A rotation whose forward axis is the reverse of the player's level forward (identity without a
// player), so what is made at the player's feet shows them its front.
tw::Quat FacingPlayer();

}  // namespace tillwick
