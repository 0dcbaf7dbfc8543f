#pragma once
// The collision and dynamics world behind PhysicsWorld, without the scene object model: bodies
// made of simple shapes, layer filtering, queries, sweeps and stepping. Bullet stays in the .cpp;
// callers only see ids and the opaque user pointers they attached to each shape part.
#include <memory>
#include <utility>
#include <vector>

#include "engine/runtime/Layers.h"
#include "engine/runtime/Math.h"

namespace tw {

enum class BodyType { STATIC, KINEMATIC, DYNAMIC };

// One shape in its body's frame, with any scale already applied.
struct ShapeDesc {
  enum class Kind { BOX, SPHERE, CAPSULE, CONVEX };
  Kind Type = Kind::BOX;
  Vec3 Center{};
  Quat Rotation{};
  Vec3 HalfExtents{0.5f, 0.5f, 0.5f};  // box
  float Radius = 0.5f;                 // sphere, capsule
  float Height = 2.0f;                 // capsule: full height along y, caps included
  std::vector<Vec3> Points;            // convex hull
};

struct BodyPart {
  ShapeDesc Shape;
  void* User = nullptr;
};

struct SpaceHit {
  void* User = nullptr;
  int Body = -1;
  Vec3 Point{};
  Vec3 Normal{};
  float Distance = 0;
};

struct SweepHit {
  void* User = nullptr;
  int Body = -1;
  Vec3 Point{};
  Vec3 Normal{};
  float Fraction = 1;
};

// Raycasts and overlaps take what the mask names; triggers only when asked.
struct QueryFilter {
  LayerMask Mask = kAllLayers;
  bool HitTriggers = false;
  int IgnoreBody = -1;
};

class PhysicsSpace {
 public:
  PhysicsSpace();
  ~PhysicsSpace();
  PhysicsSpace(const PhysicsSpace&) = delete;
  PhysicsSpace& operator=(const PhysicsSpace&) = delete;

  // A trigger never pushes anything; it is found by queries that ask for triggers and by
  // CollectTriggerOverlaps. Mass matters for dynamic bodies only.
  int CreateBody(BodyType type, const std::vector<BodyPart>& parts, Vec3 position, Quat rotation,
                 int layer, bool trigger, float mass = 1.0f);
  void DestroyBody(int id);
  bool HasBody(int id) const;
  size_t BodyCount() const;

  void SetParts(int id, const std::vector<BodyPart>& parts);
  void SetType(int id, BodyType type, float mass);
  BodyType Type(int id) const;
  void SetLayer(int id, int layer);
  // Where the body's layer is read from while it exists (null: the SetLayer one), so that a
  // layer changed on the object counts at once, for queries, steps and trigger pairs alike,
  // without anyone telling the body.
  void SetLayerSource(int id, const int* layer);
  void SetTrigger(int id, bool trigger);
  // Teleports static and dynamic bodies; a kinematic body moves there over the next step and
  // pushes what lies in its way.
  void SetPose(int id, Vec3 position, Quat rotation);
  void GetPose(int id, Vec3& position, Quat& rotation) const;

  // Dynamic bodies only; the others read as at rest. Angular velocity in radians per second.
  Vec3 Velocity(int id) const;
  void SetVelocity(int id, Vec3 velocity);
  Vec3 AngularVelocity(int id) const;
  void SetAngularVelocity(int id, Vec3 velocity);
  void SetGravityEnabled(int id, bool enabled);
  // A dynamic body stops where it is and sleeps (until moved, pushed or touched).
  void Halt(int id);
  void AddForce(int id, Vec3 force);      // applied over the next step
  void AddImpulse(int id, Vec3 impulse);  // velocity changes now by impulse / mass
  void AddTorque(int id, Vec3 torque);

  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const;
  void Step(float dt);
  // The dynamic bodies the last step moved (those not asleep), by id.
  const std::vector<int>& AwakeBodies() const;

  // Moves with every change that can alter what a query, sweep or trigger finds: bodies made,
  // removed, placed, reshaped or retyped, a step that moved a body, a change of which layers
  // collide. While it stays put, a repeated query finds what it found before.
  unsigned long Revision() const;

  // Which layers collide, for bodies and for characters sweeping through the world.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // `direction` need not be normalised; false for a zero direction.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter, SpaceHit& out) const;
  std::vector<SpaceHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter) const;
  // The distinct users of every part overlapping the sphere.
  std::vector<void*> OverlapSphere(Vec3 center, float radius, const QueryFilter& filter) const;

  // A y-axis capsule (centre, radius, full height) swept against the solid bodies whose layer
  // collides with `layer`. Hits whose surface does not face the motion are skipped, so a
  // capsule resting against a surface can slide along it.
  bool SweepCapsule(Vec3 from, Vec3 to, float radius, float height, int layer, int ignoreBody, SweepHit& out) const;
  // The smallest move that takes the capsule out of every solid body it penetrates (zero when
  // it is free), found over a few passes.
  Vec3 CapsuleDepenetration(Vec3 center, float radius, float height, int layer, int ignoreBody) const;

  // Every unordered pair of overlapping parts in which at least one body is a trigger and the
  // two layers collide.
  // Kept from call to call: a trigger is tested again only against bodies that changed since
  // (and wholly when it changed itself), so a still store costs little while one box moves.
  void CollectTriggerOverlaps(std::vector<std::pair<void*, void*>>& out) const;
  // The next collection tests everything again: layers were changed on the objects themselves.
  void ForgetTriggerOverlaps();

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace tw
