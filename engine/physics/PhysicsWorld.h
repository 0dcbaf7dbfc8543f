#pragma once
// The physics of the scene, as an engine system: one world step per fixed step, interpolated
// poses after the fixed steps, and the scene queries. Colliders and rigid bodies join the world
// when they are enabled (if a PhysicsWorld exists then) and leave it when disabled or destroyed.
//
// The world watches its colliders and bodies (ChangeQueue.h): a moved Transform or a changed
// authored field queues them, and only queued ones are brought up to date, before each step
// and each query, so a still scene costs nothing. A collider that only moved is handed to the
// space when something needs it: the next step, or a query whose reach meets where it was or
// where it is now (fifty customers walking at the back of the store cost a ray at the front
// nothing). Layers are read from the objects as they are.
//
// Triggers: after every step each overlapping pair of colliders in which one is a trigger sends
// OnTriggerEnter once, to every component of both objects, and OnTriggerExit once when the
// overlap ends, or when either collider is disabled, deactivated or destroyed. Triggers pair with
// fixed colliders too, and follow the layer collision matrix; colliders on the same object or on
// the same rigid body never pair.
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsSpace.h"
#include "engine/runtime/ChangeQueue.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Layers.h"

namespace tw {

class Camera;
class Collider;
class Rigidbody;

struct RaycastHit {
  tw::Collider* Collider = nullptr;
  GameObject* Object = nullptr;
  Vec3 Point{};
  Vec3 Normal{};
  float Distance = 0;
};

class PhysicsWorld : public EngineSystem {
 public:
  // Every layer but "Ignore Raycast": the mask to use when no particular one is wanted.
  static constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask(1) << Layers::IGNORE_RAYCAST);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the current engine (the last one made), or null.
  static PhysicsWorld* Current();

  // Closest hit along the ray; the mask is taken exactly as given.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers, RaycastHit& out);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers);
  // A ray from the camera through a screen point (pixels of a width x height viewport, y down).
  bool RaycastFromCamera(const Camera& camera, Vec2 screenPoint, Vec2 viewport, float maxDistance, LayerMask mask,
                         bool hitTriggers, RaycastHit& out);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask, bool includeTriggers);
  bool CheckSphere(Vec3 center, float radius, LayerMask mask, bool includeTriggers);

  // Whether bodies (and characters) of layers a and b collide; all pairs do at first.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const;

  // Below this height a dynamic body has fallen out of the world: it would fall for ever and
  // keep the world stepping. The step that takes it below stops it there (Rigidbody::
  // OnFellOutOfWorld), with a warning when nobody takes it back.
  static constexpr float kDefaultKillHeight = -50.0f;
  void SetKillHeight(float height) { m_KillHeight = height; }
  float KillHeight() const { return m_KillHeight; }

  // Brings the world up to date with the scene now (queries and steps do it themselves).
  void SyncTransforms();
  // What a query calls: as SyncTransforms, but moves of colliders that cannot reach the box from
  // `low` to `high` may wait.
  void SyncForQuery(Vec3 low, Vec3 high);
  // As SyncTransforms.
  void SyncForQuery() { SyncTransforms(); }

  void OnFixedStep(float dt) override;
  void OnAfterPhysics(float interpolation) override;

  // For the physics components.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddRigidbody(Rigidbody* rb);
  void RemoveRigidbody(Rigidbody* rb);
  void SyncRigidbody(Rigidbody* rb);
  PhysicsSpace& Space() { return *m_Space; }
  size_t ColliderCount() const { return m_Colliders.size(); }

 private:
  using Pair = std::pair<Collider*, Collider*>;
  struct Box {
    Vec3 Low, High;
  };
  void Sync(const Box* reach);
  void Changed(Collider* c, bool fields);
  void SyncCollider(Collider* c);
  void SyncBody(Rigidbody* rb);
  void Undefer(Collider* c);
  bool Reaches(const Collider* c, const Box& box) const;
  void MarkPartsDirty(Rigidbody* rb);
  void MakeOwnBody(Collider* c);
  void RebuildParts(Rigidbody* rb);
  static float BoundRadius(const ShapeDesc& scaled);
  void WriteBack();
  void StopFallen();
  void UpdateTriggers();
  void SendTrigger(Collider* a, Collider* b, bool enter);
  void ForgetOverlaps(Collider* c);
  bool ToHit(const struct SpaceHit& h, RaycastHit& out) const;

  std::unique_ptr<PhysicsSpace> m_Space;
  std::vector<Collider*> m_Colliders;
  std::vector<Rigidbody*> m_Bodies;
  std::map<Pair, long> m_Overlaps;  // pair -> when it began, so exits go out in a fixed order
  long m_NextOverlap = 0;
  ChangeQueue m_ColliderChanges, m_BodyChanges;
  std::vector<Collider*> m_Deferred;       // moved, not yet placed in the space
  Box m_DeferredReach{};                    // holds every one of them, where it was and where it is
  float m_DeferredRadius = 0;               // and the largest of their bounds
  std::vector<Rigidbody*> m_PartsDirty;    // bodies whose set of shapes changed
  std::unordered_map<int, Rigidbody*> m_BodyById;
  std::vector<Rigidbody*> m_Awake;         // moved by the last step
  std::vector<Rigidbody*> m_WasAwake;      // by the one before (scratch)
  std::vector<Rigidbody*> m_Fallen;        // below the kill height after the last step (scratch)
  float m_KillHeight = kDefaultKillHeight;
  // What the triggers were last worked out against: while neither moves, they overlap as they did.
  unsigned long m_TriggersSpace = 0, m_TriggersLayers = 0;
  std::vector<std::pair<void*, void*>> m_PairScratch;
  static inline PhysicsWorld* s_Current = nullptr;
};

}  // namespace tw
