#pragma once
// A capsule that moves the Transform directly by sweep and slide (it is not a rigid body): it
// stops at walls and slides along them, climbs ledges up to StepOffset, cannot walk up slopes
// steeper than SlopeLimit, and keeps to the ground when walking down steps and ramps. It blocks
// against solid colliders whose layer collides with its own.
//
// Its capsule is in the world like any collider, so rays and overlaps find it: put the player on
// a layer of its own (for example "Player") and leave that layer out of the masks of the
// player's own rays and ground checks.
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace tw {

class CharacterController : public Collider {
 public:
  Watched<Vec3> Center{this};
  Watched<float> Radius{this, 0.5f};
  Watched<float> Height{this, 2.0f};  // full height, caps included
  float SkinWidth = 0.08f;
  float StepOffset = 0.3f;
  float SlopeLimit = 45.0f;  // degrees

  CollisionFlags Move(Vec3 displacement);
  // The displacement actually made by the last move, over the frame's delta.
  Vec3 Velocity() const { return m_Velocity; }
  bool IsGrounded() const { return m_Grounded; }
  CollisionFlags Flags() const { return m_Flags; }

 protected:
  void Describe(ShapeDesc& out) const override;
  bool Matches(const ShapeDesc& built) const override;
  bool SolidAlways() const override { return true; }

 private:
  Vec3 m_Velocity{};
  bool m_Grounded = false;
  CollisionFlags m_Flags = CollisionFlags::NONE;
  // The last move if it stood still on the ground: while nothing it could meet has changed
  // since, standing again finds the same, and the sweeps are not run.
  struct Standing {
    bool Valid = false;
    unsigned long Space = 0, Layers = 0, Pose = 0;
    float SkinWidth = 0, StepOffset = 0, SlopeLimit = 0;
  } m_Standing;
};

}  // namespace tw
