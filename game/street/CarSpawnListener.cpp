#include "game/street/CarSpawnListener.h"

#include <cmath>

#include "engine/content/FieldReader.h"
#include "engine/physics/Colliders.h"
#include "game/player/PlayerController.h"
#include "game/street/Car.h"
#include "game/street/CarColliderManager.h"

namespace tillwick {

void CarSpawnListener::Configure(tw::FieldReader& f) { f.Read("m_ColliderSize", m_ColliderSize); }

void CarSpawnListener::OnEnable() {
  if (NearThePlayer()) Take();
}

void CarSpawnListener::OnDisable() { GiveBack(); }

bool CarSpawnListener::NearThePlayer() {
  PlayerController* player = PlayerController::Instance();
  if (!player || !player->GetGameObject()->ActiveInHierarchy()) return true;  // anyone may bump into it
  if (!m_Car) m_Car = GetComponent<Car>();
  float reach = kFollowReach + (m_Car ? std::hypot(m_Car->m_Length, m_Car->m_Width) / 2 : 0.0f);
  tw::Vec3 at = player->GetGameObject()->GetTransform().Position();
  return (GetTransform().Position() - at).SqrLength() <= reach * reach;
}

void CarSpawnListener::Take() {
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

void CarSpawnListener::GiveBack() {
  tw::Collider* collider = m_Collider.Get();
  m_Collider.Reset();
  // At a scene's end the manager may have gone first; its pool goes with the scene.
  if (CarColliderManager* manager = CarColliderManager::Instance(); manager && collider)
    manager->DespawnCarCollider(collider);
}

// Only the player bumps into cars, and a collider that is placed or moved keeps the physics
// stepping and the player's moves sweeping for a while after: a car holds its collider only
// while near the player.
void CarSpawnListener::LateUpdate() {
  bool near = NearThePlayer();
  if (near && !m_Collider.Get()) {
    Take();
  } else if (near) {
    Follow();
  } else if (m_Collider.Get()) {
    GiveBack();
  }
}

void CarSpawnListener::Follow() {
  tw::Collider* collider = m_Collider.Get();
  if (!collider) return;
  tw::Transform& car = GetTransform();
  tw::Vec3 forward = car.Forward();
  collider->GetTransform().SetPositionAndRotation(car.Position(), tw::Quat::LookRotation(forward));
}

}  // namespace tillwick
