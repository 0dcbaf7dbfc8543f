#pragma once
// Hands out the colliders that cars carry: pooled copies of one collider template, waiting under
// the manager while no car holds them.
#include <string>

#include "engine/runtime/Singleton.h"

namespace tw {
class Collider;
class FieldReader;
}  // namespace tw

namespace tillwick {

class CarColliderManager : public tw::Singleton<CarColliderManager> {
 public:
  std::string m_CarColliderPrefab;  // a prefab with a Collider on its root

  // A collider from the pool, under the manager; null (logged) when the template has none.
  tw::Collider* SpawnCarCollider();
  void DespawnCarCollider(tw::Collider* collider);

  void Configure(tw::FieldReader& fields);

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
