#include "game/street/CarSpawnListener.h"

#include "engine/content/FieldReader.h"
#include "engine/physics/Colliders.h"
#include "game/street/CarColliderManager.h"

namespace tillwick {

void CarSpawnListener::Configure(tw::FieldReader& f) { f.Read("m_ColliderSize", m_ColliderSize); }

void CarSpawnListener::OnEnable() {
  CarColliderManager* manager = CarColliderManager::Instance();
  if (!manager) return;
  m_Collider = manager->SpawnCarCollider();
  if (auto* box = dynamic_cast<tw::BoxCollider*>(m_Collider.Get());
      box && m_ColliderSize.x > 0 && m_ColliderSize.y > 0 && m_ColliderSize.z > 0) {
    box->Size = m_ColliderSize;
    box->Center = {0, m_ColliderSize.y / 2, 0};
  }
  Follow();
}

void CarSpawnListener::OnDisable() {
  tw::Collider* collider = m_Collider.Get();
  m_Collider.Reset();
  // At a scene's end the manager may have gone first; its pool goes with the scene.
  if (CarColliderManager* manager = CarColliderManager::Instance(); manager && collider)
    manager->DespawnCarCollider(collider);
}

void CarSpawnListener::LateUpdate() { Follow(); }

void CarSpawnListener::Follow() {
  tw::Collider* collider = m_Collider.Get();
  if (!collider) return;
  tw::Transform& car = GetTransform();
  tw::Vec3 forward = car.Forward();
  collider->GetTransform().SetPositionAndRotation(car.Position(), tw::Quat::LookRotation(forward));
}

}  // namespace tillwick
