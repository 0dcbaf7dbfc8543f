#pragma once
// Sweep-and-slide movement of an upright capsule through a PhysicsSpace: the core of the
// CharacterController, free of the scene object model. A move runs in three passes, as
// character controllers usually do: up (the upward part of the motion plus the step offset),
// sideways (sliding along what it meets), then down (the downward part, undoing the step and
// snapping to the ground). A step-up that ends on a surface too steep to walk is thrown away and
// the move is done again without it, so steep ramps cannot be climbed in small steps.
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/PhysicsSpace.h"

namespace tw {

struct CharacterShape {
  float Radius = 0.5f;
  float Height = 2.0f;  // full height, caps included
  float SkinWidth = 0.08f;
  float StepOffset = 0.3f;
  float SlopeLimit = 45.0f;  // degrees
  int Layer = 0;
  int IgnoreBody = -1;  // the character's own body in the space
};

struct CharacterMoveResult {
  Vec3 Center{};  // the capsule's new centre
  CollisionFlags Flags = CollisionFlags::NONE;
  Vec3 GroundNormal{};  // of the surface below, when BELOW is set
};

// `center` is the capsule's centre in the world; `wasGrounded` enables step-up and snapping.
CharacterMoveResult MoveCharacter(const PhysicsSpace& space, const CharacterShape& shape, Vec3 center,
                                  Vec3 displacement, bool wasGrounded);

}  // namespace tw
