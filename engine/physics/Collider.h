#pragma once
// The base of every collider. A collider follows its object's world pose and scale, sits on the
// object's layer, and is in the physics world exactly while it is active and enabled. Its
// authored fields (shape sizes, IsTrigger) may be changed at any time; the world notices before
// its next step or query. Solid colliders on an object with a Rigidbody move with that body;
// the others are fixed obstacles that may still be moved through their Transform.
#include <cstddef>

#include "engine/physics/PhysicsSpace.h"
#include "engine/runtime/GameObject.h"

namespace tw {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  bool IsTrigger = false;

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
  int m_Layer = 0;
  bool m_Trigger = false;
  bool m_Moved = false;  // a fixed collider that was moved becomes kinematic
  ShapeDesc m_Built;
  Vec3 m_Scale{1, 1, 1};
  Vec3 m_PosePosition{};
  Quat m_PoseRotation{};
};

}  // namespace tw
