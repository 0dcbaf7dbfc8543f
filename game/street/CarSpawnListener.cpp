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

void CarSpawnListener::LateUpdate() {
  // Only the player bumps into cars. A moved collider makes the physics look again at what is
  // near it and the player's next move sweep again, every frame, so away from the player the
  // box waits where it is and catches up once the car, or the box left behind, comes near.
  PlayerController* player = PlayerController::Instance();
  tw::Collider* collider = m_Collider.Get();
  if (player && collider && player->GetGameObject()->ActiveInHierarchy()) {
    tw::Vec3 at = player->GetGameObject()->GetTransform().Position();
    float reach = kFollowReach;
    if (auto* car = GetComponent<Car>()) reach += std::hypot(car->m_Length, car->m_Width) / 2;
    float reach2 = reach * reach;
    if ((GetTransform().Position() - at).SqrLength() > reach2 &&
        (collider->GetTransform().Position() - at).SqrLength() > reach2)
      return;
  }
  Follow();
}

void CarSpawnListener::Follow() {
  tw::Collider* collider = m_Collider.Get();
  if (!collider) return;
  tw::Transform& car = GetTransform();
  tw::Vec3 forward = car.Forward();
  collider->GetTransform().SetPositionAndRotation(car.Position(), tw::Quat::LookRotation(forward));
}

}  // namespace tillwick
