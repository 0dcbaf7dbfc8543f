/*
 * Turns a furniture identifier into a pooled instance of its prefab. The shorter overload only
 * works out a facing from the player and passes it on to the full one.
 */
#include "game/furniture/FurnitureGenerator.h"

#include "engine/runtime/Pool.h"
#include "game/core/IDManager.h"
#include "game/player/PlayerController.h"

namespace tillwick {

tw::GameObject* FurnitureGenerator::SpawnFurniture(int id, tw::Vec3 position, tw::Quat rotation, tw::Transform* parent) {
  IDManager* ids = IDManager::Instance();
  const FurnitureSO* so = ids ? ids->FurnitureSO(id) : nullptr;
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (!so || so->FurniturePrefab.empty() || !pool) return nullptr;
  return pool->Get(so->FurniturePrefab, parent, position, rotation);
}

tw::GameObject* FurnitureGenerator::SpawnFurniture(int id, tw::Vec3 position) {
  tw::Quat facing = tw::Quat::Identity();
  if (PlayerController* player = PlayerController::Instance()) {
    tw::Vec3 f = player->GetTransform().Forward();
    // Dropping the height keeps the piece upright when the player looks up or down; a view
    // straight down leaves no direction, so the identity rotation stays.
    f.y = 0;
    if (f.SqrLength() > 1e-6f) facing = tw::Quat::LookRotation(-f.Normalized());
  }
  return SpawnFurniture(id, position, facing, &GetTransform());
}

}  // namespace tillwick
