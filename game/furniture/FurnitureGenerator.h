#pragma once
// Makes fixtures: a pooled instance of a furniture's template (its FurniturePrefab).
#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"

namespace tw {
class GameObject;
class Transform;
}  // namespace tw

namespace tillwick {

class FurnitureGenerator : public tw::Singleton<FurnitureGenerator> {
 public:
  // Null when the identifier names no furniture or its template makes nothing.
  tw::GameObject* SpawnFurniture(int id, tw::Vec3 position, tw::Quat rotation, tw::Transform* parent);
  // Under the generator, turned to face the player (its forward is the reverse of the player's).
  tw::GameObject* SpawnFurniture(int id, tw::Vec3 position);

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
