/*
 * Lends out pooled car colliders, parented under the manager. CarSpawnListener takes one near the
 * player and hands it back through DespawnCarCollider.
 */
#include "game/street/CarColliderManager.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldReader.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"

namespace tillwick {

void CarColliderManager::Configure(tw::FieldReader& f) {
  f.Read("m_CarColliderPrefab", m_CarColliderPrefab);
  // An empty name passes here; SpawnCarCollider then returns null.
  if (!m_CarColliderPrefab.empty() && !tw::ContentLibrary::Get().HasPrefab(m_CarColliderPrefab))
    f.Fail("m_CarColliderPrefab", "names an unknown prefab");
}

tw::Collider* CarColliderManager::SpawnCarCollider() {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (!pool || m_CarColliderPrefab.empty()) return nullptr;
  tw::GameObject* o = pool->Get(m_CarColliderPrefab, &GetTransform());
  if (!o) return nullptr;
  auto* collider = o->GetComponent<tw::Collider>();
  if (!collider) {
    tw::Log::Error("CarColliderManager: " + m_CarColliderPrefab + " has no collider");
    // Handed back at once, since the caller gets null and could never return it.
    pool->Return(o);
  }
  return collider;
}

void CarColliderManager::DespawnCarCollider(tw::Collider* collider) {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  // Goes by the collider's own object, so the collider must sit on the prefab's root.
  if (collider && pool) pool->Return(collider->GetGameObject());
}

}  // namespace tillwick
