/*
 * Routes calls on a body to the physics space while m_World is set, and otherwise falls back on
 * the component's own fields or its Transform. Writes call SyncRigidbody before they touch m_Body.
 * Getters skip that and read the space directly, or the pose kept in m_CurPosition and
 * m_CurRotation.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/PhysicsWorld.h"

namespace tw {

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddRigidbody(this);
}

void Rigidbody::OnDisable() {
  if (m_World) m_World->RemoveRigidbody(this);
}

void Rigidbody::OnDestroy() {
  if (m_World) m_World->RemoveRigidbody(this);
}

Vec3 Rigidbody::Velocity() const {
  if (!m_World) return m_Velocity;
  if (IsKinematic) return {};
  return m_World->Space().Velocity(m_Body);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (!m_World) {
    m_Velocity = velocity;
    return;
  }
  m_World->SyncRigidbody(this);
  m_World->Space().SetVelocity(m_Body, velocity);
}

Vec3 Rigidbody::AngularVelocity() const {
  if (!m_World || IsKinematic) return {};
  return m_World->Space().AngularVelocity(m_Body);
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  // No field holds a spin outside a world, so the value is dropped here, while SetVelocity keeps
  // its own in m_Velocity.
  if (!m_World) return;
  m_World->SyncRigidbody(this);
  m_World->Space().SetAngularVelocity(m_Body, velocity);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!m_World || IsKinematic) return;
  // The mass and kind of body as they are now, not as at the last step.
  m_World->SyncRigidbody(this);
  PhysicsSpace& space = m_World->Space();
  switch (mode) {
    case ForceMode::FORCE:
      space.AddForce(m_Body, force);
      break;
    case ForceMode::ACCELERATION:
      // The space takes a force, so the acceleration is multiplied by the mass: 3 with a Mass of 2
      // is passed on as 6.
      space.AddForce(m_Body, force * Mass);
      break;
    case ForceMode::IMPULSE:
      space.AddImpulse(m_Body, force);
      break;
    case ForceMode::VELOCITY_CHANGE:
      // Adds to the velocity the body already has; Mass does not enter.
      space.SetVelocity(m_Body, space.Velocity(m_Body) + force);
      break;
  }
}

void Rigidbody::AddTorque(Vec3 torque) {
  if (!m_World || IsKinematic) return;
  m_World->SyncRigidbody(this);
  m_World->Space().AddTorque(m_Body, torque);
}

Vec3 Rigidbody::Position() const {
  if (m_World && !IsKinematic) return m_CurPosition;
  return GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
  if (m_World && !IsKinematic) return m_CurRotation;
  return GetTransform().Rotation();
}

}  // namespace tw
