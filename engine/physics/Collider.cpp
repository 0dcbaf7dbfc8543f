/*
 * Enters the current physics world, if there is one, on enable and leaves through m_World on
 * disable or destroy.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace tw {

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(this);
}

void Collider::OnDisable() {
  if (m_World) m_World->RemoveCollider(this);
}

void Collider::OnDestroy() {
  if (m_World) m_World->RemoveCollider(this);
}

}  // namespace tw
