#pragma once
// The base of every collider. A collider follows its object's world pose and scale, sits on the
// object's layer, and is in the physics world exactly while it is active and enabled. Its
// authored fields (shape sizes, IsTrigger) may be changed at any time; the world hears of each
// change (Watched fields) and of each move of the object, and brings the collider up to date
// before its next step, or before a query that could meet it. Solid colliders on an object with
// a Rigidbody move with that body; the others are fixed obstacles that may still be moved
// through their Transform.
#include <cstddef>

#include "engine/physics/PhysicsSpace.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Watched.h"

namespace tw {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Watched<bool> IsTrigger{this, false};

  // The body it moves with (on the same object), if any.
  Rigidbody* AttachedRigidbody() const { return m_Rigidbody; }
  // True while it is part of a physics world.
  bool InWorld() const { return m_World != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

  // The shape in the object's own frame, before scaling.
  virtual void Describe(ShapeDesc& out) const = 0;
  // False once an authored field differs from what `built` was described from.
  virtual bool Matches(const ShapeDesc& built) const = 0;
  // A character controller is solid whatever IsTrigger says and never joins a rigid body.
  virtual bool SolidAlways() const { return false; }
  bool EffectiveTrigger() const { return IsTrigger && !SolidAlways(); }

 private:
  friend class PhysicsWorld;
  friend class CharacterController;
  PhysicsWorld* m_World = nullptr;
  Rigidbody* m_Rigidbody = nullptr;
  int m_Body = -1;  // own body, or -1 while part of the rigid body's
  size_t m_Index = 0;
  unsigned long m_Version = 0;
  bool m_Trigger = false;
  // A move not yet handed to the space: it waits until a step, or a query near where the
  // collider was or is, needs it (the bound is a sphere of this radius about the object).
  bool m_Deferred = false;
  size_t m_DeferredIndex = 0;
  float m_BoundRadius = 0;
  bool m_Moved = false;  // a fixed collider that was moved becomes kinematic
  ShapeDesc m_Built;
  Vec3 m_Scale{1, 1, 1};
  Vec3 m_PosePosition{};
  Quat m_PoseRotation{};
};

}  // namespace tw
