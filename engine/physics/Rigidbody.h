#pragma once
// A simulated body made of the solid colliders on its object. Dynamic bodies write their pose
// back to the Transform after every fixed step. With Interpolate on, the Transform shows the pose
// between the last two steps (written in the after-physics phase, so the renderer reads the
// Transform as usual), while Position()/Rotation() give the simulated pose. Moving the Transform of a
// dynamic body teleports it; a kinematic body follows its Transform and pushes what it meets.
#include <cstddef>

#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Watched.h"

namespace tw {

class PhysicsWorld;
class Collider;

enum class ForceMode { FORCE = 0, ACCELERATION = 1, IMPULSE = 2, VELOCITY_CHANGE = 3 };

class Rigidbody : public Component {
 public:
  Watched<float> Mass{this, 1.0f};
  Watched<bool> IsKinematic{this, false};
  Watched<bool> UseGravity{this, true};
  bool Interpolate = false;

  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  // Radians per second.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  // FORCE and ACCELERATION act over the next step; IMPULSE changes the velocity now by
  // impulse / mass, VELOCITY_CHANGE by the vector itself. Kinematic bodies ignore them all.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::FORCE);
  void AddImpulse(Vec3 impulse) { AddForce(impulse, ForceMode::IMPULSE); }
  void AddTorque(Vec3 torque);

  // The simulated pose (the Transform's pose when not simulated).
  Vec3 Position() const;
  Quat Rotation() const;
  // Whether the body is in a world and the last step left it at rest (asleep): it costs nothing
  // per step until something touches, pushes or moves it.
  bool IsSleeping() const { return m_World && !m_Awake; }
  // Sent when a step left the body below the world's kill height: the world has stopped it
  // there, asleep, and its owner decides where it goes (moving it wakes it).
  Event<> OnFellOutOfWorld;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* m_World = nullptr;
  int m_Body = -1;
  size_t m_Index = 0;
  unsigned long m_Version = 0;
  bool m_PartsDirty = true;
  bool m_Kinematic = false;
  bool m_Gravity = true;
  float m_Mass = 1.0f;
  bool m_Awake = false;  // moved by the last step
  Vec3 m_Velocity{};  // kept while out of the world
  Vec3 m_PrevPosition{}, m_CurPosition{};
  Quat m_PrevRotation{}, m_CurRotation{};
};

}  // namespace tw
