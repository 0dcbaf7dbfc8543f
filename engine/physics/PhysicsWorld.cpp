/*
 * Keeps a PhysicsSpace in step with the scene's Collider and Rigidbody components and answers ray
 * and sphere queries from it. A collider either has a space body of its own or, with m_Body at -1,
 * is a part of its rigidbody's compound body. Scene changes arrive through the change queues, and
 * Sync turns them into space calls before steps and queries. A fixed step syncs, simulates, writes
 * poses back to Transforms, syncs again and then works out triggers. Trigger and fall handlers run
 * arbitrary code, so bookkeeping is settled before they are called.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/graphics/Renderables.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Log.h"

namespace tw {
namespace {

Vec3 Abs(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// The centre offset is scaled with its sign, so a mirrored object mirrors it, while sizes use
// absolute values and stay positive. A sphere takes the largest axis: radius 0.5 at scale (1, -3,
// 2) becomes 1.5. A capsule takes its radius from the larger of x and z and its height from y.
ShapeDesc Scaled(const ShapeDesc& d, Vec3 scale) {
  ShapeDesc s = d;
  Vec3 a = Abs(scale);
  s.Center = Scale(d.Center, scale);
  switch (d.Type) {
    case ShapeDesc::Kind::BOX:
      s.HalfExtents = Scale(Abs(d.HalfExtents), a);
      break;
    case ShapeDesc::Kind::SPHERE:
      s.Radius = std::abs(d.Radius) * std::max({a.x, a.y, a.z});
      break;
    case ShapeDesc::Kind::CAPSULE:
      s.Radius = std::abs(d.Radius) * std::max(a.x, a.z);
      s.Height = std::abs(d.Height) * a.y;
      break;
    case ShapeDesc::Kind::CONVEX:
      // Hull points keep the sign of the scale, so a negative axis mirrors the hull instead of
      // only resizing it.
      for (Vec3& p : s.Points) p = Scale(p, scale);
      break;
  }
  return s;
}

// Returns a fresh list in component order. RebuildParts hands parts to the space in that order.
std::vector<Collider*> CollidersOn(GameObject* go) {
  std::vector<Collider*> out;
  for (auto& c : go->Components())
    if (auto* col = dynamic_cast<Collider*>(c.get())) out.push_back(col);
  return out;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : m_Space(std::make_unique<PhysicsSpace>()) { s_Current = this; }

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world simply find themselves out of it.
  for (Collider* c : m_Colliders) {
    // After this loop a component looks as it did before joining: a null m_World lets AddCollider
    // take it again, and -1 keeps the old body id from being used. Bodies are not destroyed singly
    // because m_Space goes with the world.
    m_ColliderChanges.Unwatch(c);
    c->m_World = nullptr;
    c->m_Body = -1;
    c->m_Rigidbody = nullptr;
    c->m_Deferred = false;
  }
  for (Rigidbody* rb : m_Bodies) {
    m_BodyChanges.Unwatch(rb);
    rb->m_World = nullptr;
    rb->m_Body = -1;
    rb->m_Awake = false;
  }
  // A world made later has already taken this place and must keep it.
  if (s_Current == this) s_Current = nullptr;
}

// The engine's own system wins; the static pointer serves when there is no engine, or one without
// a PhysicsWorld.
PhysicsWorld* PhysicsWorld::Current() {
  if (Engine* e = Engine::Current())
    if (auto* w = e->GetSystem<PhysicsWorld>()) return w;
  return s_Current;
}

// ---- registration ----

float PhysicsWorld::BoundRadius(const ShapeDesc& d) {
  // The result is the radius of a sphere about the body's origin, not about the shape's centre, so
  // it holds under any rotation. A box with half extents (1, 2, 2) and centre (0, 4, 0) gives 4 +
  // 3 + 0.01 = 7.01.
  float extent = 0;
  switch (d.Type) {
    case ShapeDesc::Kind::BOX:
      extent = d.HalfExtents.Length();
      break;
    case ShapeDesc::Kind::SPHERE:
      extent = d.Radius;
      break;
    case ShapeDesc::Kind::CAPSULE:
      // Height is taken as the full length from end to end; a capsule shorter than its diameter
      // reaches only as far as its radius.
      extent = std::max(d.Radius, d.Height * 0.5f);
      break;
    case ShapeDesc::Kind::CONVEX:
      // Hull points are measured straight from the body's origin, so Center is not added for them.
      for (Vec3 p : d.Points) extent = std::max(extent, p.Length());
      return extent + 0.01f;
  }
  return d.Center.Length() + extent + 0.01f;
}

// Expects m_Built, m_Scale and m_Rigidbody to be set already. Serves colliders without a
// rigidbody, and triggers and SolidAlways colliders that keep a body beside the rigidbody's.
void PhysicsWorld::MakeOwnBody(Collider* c) {
  GameObject* go = c->GetGameObject();
  Transform& t = go->GetTransform();
  Rigidbody* rb = c->m_Rigidbody;
  // The Transform of a dynamic body may show an interpolated pose, so the simulated one is used. A
  // kinematic body is led by its Transform.
  bool followBody = rb && rb->m_Body >= 0 && !rb->IsKinematic;
  Vec3 p = followBody ? rb->m_CurPosition : t.Position();
  Quat q = followBody ? rb->m_CurRotation : t.Rotation();
  c->m_Trigger = c->EffectiveTrigger();
  // Only a solid collider that has already moved starts as kinematic; a trigger is static here
  // even after moves.
  BodyType type = c->m_Moved && !c->m_Trigger ? BodyType::KINEMATIC : BodyType::STATIC;
  ShapeDesc shape = Scaled(c->m_Built, c->m_Scale);
  c->m_BoundRadius = BoundRadius(shape);
  c->m_Body = m_Space->CreateBody(type, {BodyPart{shape, c}}, p, q, go->Layer, c->m_Trigger);
  // The space gets the layer's address besides its value, which is why no sync step copies a
  // changed layer.
  m_Space->SetLayerSource(c->m_Body, go->Layer.Address());
  // Records the pose the space now holds. SyncCollider compares against it, and Reaches tests it
  // as the place the collider is leaving.
  c->m_PosePosition = p;
  c->m_PoseRotation = q;
}

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->m_World) return;
  GameObject* go = c->GetGameObject();
  Transform& t = go->GetTransform();
  c->m_World = this;
  // The collider's place in the list, kept so that RemoveCollider can take it out without
  // searching.
  c->m_Index = m_Colliders.size();
  m_Colliders.push_back(c);
  c->m_Version = t.Version();
  c->m_Scale = t.LossyScale();
  c->Describe(c->m_Built);
  c->m_Moved = false;
  c->m_Deferred = false;
  c->m_Rigidbody = nullptr;
  // Only a rigidbody already in this world counts. One that joins later adopts the collider in
  // AddRigidbody.
  for (auto& comp : go->Components())
    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->m_World == this) {
      c->m_Rigidbody = rb;
      break;
    }
  c->m_Trigger = c->EffectiveTrigger();
  if (c->m_Rigidbody && !c->m_Trigger && !c->SolidAlways()) {
    c->m_Body = -1;
    RebuildParts(c->m_Rigidbody);
  } else {
    MakeOwnBody(c);
  }
  m_ColliderChanges.Watch(c, true);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  if (c->m_World != this) return;
  m_ColliderChanges.Unwatch(c);
  // The waiting list holds plain pointers, so the collider must be off it before it leaves.
  Undefer(c);
  Rigidbody* rb = c->m_Rigidbody;
  // Read now, because m_Body is reset below and its sign is the only record that the collider was
  // a part.
  bool inCompound = c->m_Body < 0;
  if (c->m_Body >= 0) m_Space->DestroyBody(c->m_Body);
  size_t i = c->m_Index;
  // The last collider fills the gap and takes over its index: removing index 1 of 4 moves the one
  // at 3 to 1. When c is itself the last, it is copied onto itself and popped.
  m_Colliders[i] = m_Colliders.back();
  m_Colliders[i]->m_Index = i;
  m_Colliders.pop_back();
  c->m_World = nullptr;
  c->m_Body = -1;
  c->m_Rigidbody = nullptr;
  // Comes after m_World is cleared, since RebuildParts picks parts by that field and would
  // otherwise put c back.
  if (rb && inCompound) RebuildParts(rb);
  // Last, because it calls exit handlers, which must find the collider fully out of the world.
  ForgetOverlaps(c);
}

void PhysicsWorld::AddRigidbody(Rigidbody* rb) {
  if (rb->m_World) return;
  GameObject* go = rb->GetGameObject();
  Transform& t = go->GetTransform();
  rb->m_World = this;
  rb->m_Index = m_Bodies.size();
  m_Bodies.push_back(rb);
  rb->m_Version = t.Version();
  // Both poses start equal, so interpolation has no stale pose to sweep from.
  rb->m_CurPosition = rb->m_PrevPosition = t.Position();
  rb->m_CurRotation = rb->m_PrevRotation = t.Rotation();
  rb->m_Kinematic = rb->IsKinematic;
  rb->m_Mass = rb->Mass;
  rb->m_Gravity = rb->UseGravity;
  rb->m_Awake = false;
  // The body starts without shapes; RebuildParts below fills it once the colliders have been
  // adopted.
  rb->m_Body = m_Space->CreateBody(rb->IsKinematic ? BodyType::KINEMATIC : BodyType::DYNAMIC, {}, rb->m_CurPosition,
                                   rb->m_CurRotation, go->Layer, false, rb->Mass);
  m_BodyById[rb->m_Body] = rb;
  m_Space->SetGravityEnabled(rb->m_Body, rb->UseGravity);
  m_Space->SetLayerSource(rb->m_Body, go->Layer.Address());
  for (Collider* c : CollidersOn(go)) {
    if (c->m_World != this || c->m_Rigidbody) continue;
    c->m_Rigidbody = rb;
    // Colliders that joined before the rigidbody have bodies of their own. Solid ones give theirs
    // up to become parts; triggers and SolidAlways ones keep theirs and follow the rigidbody.
    if (!c->m_Trigger && !c->SolidAlways() && c->m_Body >= 0) {
      Undefer(c);
      m_Space->DestroyBody(c->m_Body);
      c->m_Body = -1;
    }
  }
  RebuildParts(rb);
  // RemoveRigidbody stores the velocity in m_Velocity, so a dynamic body taken out and put back
  // goes on moving as before.
  if (!rb->IsKinematic) m_Space->SetVelocity(rb->m_Body, rb->m_Velocity);
  m_BodyChanges.Watch(rb, true);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
  if (rb->m_World != this) return;
  m_BodyChanges.Unwatch(rb);
  // These lists hold plain pointers that later steps and syncs follow, so the body must come off
  // them.
  std::erase(m_PartsDirty, rb);
  std::erase(m_Awake, rb);
  rb->m_Awake = false;
  // Must be read before DestroyBody, while the id is still valid.
  rb->m_Velocity = m_Space->Velocity(rb->m_Body);
  m_BodyById.erase(rb->m_Body);
  m_Space->DestroyBody(rb->m_Body);
  size_t i = rb->m_Index;
  m_Bodies[i] = m_Bodies.back();
  m_Bodies[i]->m_Index = i;
  m_Bodies.pop_back();
  rb->m_World = nullptr;
  rb->m_Body = -1;
  // Its colliders stay in the world as fixed ones where the body left them.
  for (Collider* c : CollidersOn(rb->GetGameObject())) {
    if (c->m_World != this || c->m_Rigidbody != rb) continue;
    // Cleared before MakeOwnBody, which then takes the pose from the Transform and not from the
    // departed body.
    c->m_Rigidbody = nullptr;
    if (c->m_Body < 0) MakeOwnBody(c);
  }
}

// Replaces the whole set of shapes. A negative m_Body is what marks a collider as a part, so
// callers must settle it first; no matching collider gives an empty set.
void PhysicsWorld::RebuildParts(Rigidbody* rb) {
  rb->m_PartsDirty = false;
  if (rb->m_Body < 0) return;
  std::vector<BodyPart> parts;
  for (Collider* c : CollidersOn(rb->GetGameObject()))
    if (c->m_World == this && c->m_Rigidbody == rb && c->m_Body < 0) parts.push_back({Scaled(c->m_Built, c->m_Scale), c});
  m_Space->SetParts(rb->m_Body, parts);
}

// The flag keeps a body on the list once, so several changed colliders on it cost one rebuild.
void PhysicsWorld::MarkPartsDirty(Rigidbody* rb) {
  if (rb->m_PartsDirty) return;
  rb->m_PartsDirty = true;
  m_PartsDirty.push_back(rb);
}

// ---- keeping up with the scene ----

void PhysicsWorld::SyncBody(Rigidbody* rb) {
  GameObject* go = rb->GetGameObject();
  Transform& t = go->GetTransform();
  // The m_ copies hold what the space was last told, so a queued change calls only the setters
  // whose values differ.
  if (rb->IsKinematic != rb->m_Kinematic || rb->Mass != rb->m_Mass) {
    rb->m_Kinematic = rb->IsKinematic;
    rb->m_Mass = rb->Mass;
    m_Space->SetType(rb->m_Body, rb->IsKinematic ? BodyType::KINEMATIC : BodyType::DYNAMIC, rb->Mass);
  }
  if (rb->UseGravity != rb->m_Gravity) {
    rb->m_Gravity = rb->UseGravity;
    m_Space->SetGravityEnabled(rb->m_Body, rb->UseGravity);
  }
  // Writes made by this class record their own version afterwards, so a difference means something
  // else moved the Transform. That counts as a jump: previous and current pose are set alike and
  // nothing is interpolated across it.
  unsigned long v = t.Version();
  if (v != rb->m_Version) {
    rb->m_Version = v;
    rb->m_CurPosition = rb->m_PrevPosition = t.Position();
    rb->m_CurRotation = rb->m_PrevRotation = t.Rotation();
    m_Space->SetPose(rb->m_Body, rb->m_CurPosition, rb->m_CurRotation);
  }
}

// Brings one body up to date without draining the queues; collider changes still queued are not
// part of it.
void PhysicsWorld::SyncRigidbody(Rigidbody* rb) {
  if (rb->m_World != this) return;
  SyncBody(rb);
  if (rb->m_PartsDirty) {
    std::erase(m_PartsDirty, rb);
    RebuildParts(rb);
  }
}

void PhysicsWorld::SyncCollider(Collider* c) {
  // Done first on every path. The loop in Sync that empties the waiting list relies on this to
  // finish.
  Undefer(c);
  GameObject* go = c->GetGameObject();
  Transform& t = go->GetTransform();
  unsigned long v = t.Version();
  bool moved = v != c->m_Version;
  c->m_Version = v;
  Vec3 scale = moved ? t.LossyScale() : c->m_Scale;
  bool shapeChanged = scale != c->m_Scale || !c->Matches(c->m_Built);
  if (shapeChanged) {
    c->Describe(c->m_Built);
    c->m_Scale = scale;
  }
  bool trigger = c->EffectiveTrigger();
  Rigidbody* rb = c->m_Rigidbody;
  // The same test as in AddCollider: only a solid collider with a rigidbody, and not SolidAlways,
  // is a part.
  bool wantOwn = !(rb && !trigger && !c->SolidAlways());
  bool hasOwn = c->m_Body >= 0;
  if (wantOwn != hasOwn) {
    if (hasOwn) {
      m_Space->DestroyBody(c->m_Body);
      c->m_Body = -1;
      c->m_Trigger = trigger;
    } else {
      MakeOwnBody(c);
    }
    // The compound gains or loses a shape in either direction. MakeOwnBody has already placed the
    // collider if it left, so nothing else remains to do.
    if (rb) MarkPartsDirty(rb);
    return;
  }
  // With no own body and none wanted, rb cannot be null here.
  if (!hasOwn) {
    if (shapeChanged) MarkPartsDirty(rb);
    c->m_Trigger = trigger;
    return;
  }
  if (shapeChanged) {
    ShapeDesc shape = Scaled(c->m_Built, scale);
    c->m_BoundRadius = BoundRadius(shape);
    m_Space->SetParts(c->m_Body, {BodyPart{shape, c}});
  }
  if (trigger != c->m_Trigger) {
    c->m_Trigger = trigger;
    m_Space->SetTrigger(c->m_Body, trigger);
  }
  Vec3 p;
  Quat q;
  // An own body beside a dynamic rigidbody takes the simulated pose, even if its Transform shows
  // an interpolated one.
  if (rb && rb->m_Body >= 0 && !rb->IsKinematic) {
    p = rb->m_CurPosition;
    q = rb->m_CurRotation;
  } else if (moved) {
    p = t.Position();
    q = t.Rotation();
  } else {
    return;
  }
  // Stops a version change that left the pose alone from turning a fixed collider kinematic.
  if (p == c->m_PosePosition && q == c->m_PoseRotation) return;
  if (!c->m_Moved && !trigger) {
    // A fixed collider that moves is kinematic from now on, so it wakes and pushes bodies.
    c->m_Moved = true;
    m_Space->SetType(c->m_Body, BodyType::KINEMATIC, 0);
  }
  c->m_PosePosition = p;
  c->m_PoseRotation = q;
  m_Space->SetPose(c->m_Body, p, q);
}

void PhysicsWorld::Changed(Collider* c, bool fields) {
  // A plain move of a collider of its own (no body to follow, same shape and scale) may wait
  // until something can meet it; anything else is handed over at once.
  const Transform& t = c->GetTransform();
  if (fields || c->m_Body < 0 || c->m_Rigidbody || t.LossyScale() != c->m_Scale) {
    SyncCollider(c);
    return;
  }
  // The box that holds all that waits grows by where the collider is now, and where the space
  // still has it when it starts to wait; its reach is the largest radius among them.
  Vec3 now = t.Position();
  Box& b = m_DeferredReach;
  // The box is only reset when nothing waits. Otherwise it grows and is not shrunk as colliders
  // leave, which can cost extra tests but misses none.
  if (m_Deferred.empty()) {
    b = {now, now};
    m_DeferredRadius = 0;
  }
  auto grow = [&b](Vec3 p) {
    b.Low.x = p.x < b.Low.x ? p.x : b.Low.x;
    b.Low.y = p.y < b.Low.y ? p.y : b.Low.y;
    b.Low.z = p.z < b.Low.z ? p.z : b.Low.z;
    b.High.x = p.x > b.High.x ? p.x : b.High.x;
    b.High.y = p.y > b.High.y ? p.y : b.High.y;
    b.High.z = p.z > b.High.z ? p.z : b.High.z;
  };
  grow(now);
  // Its old pose and radius were counted when it began to wait; only the new position had to be
  // added.
  if (c->m_Deferred) return;
  grow(c->m_PosePosition);
  m_DeferredRadius = std::max(m_DeferredRadius, c->m_BoundRadius);
  c->m_Deferred = true;
  c->m_DeferredIndex = m_Deferred.size();
  m_Deferred.push_back(c);
}

// Fills the gap with the last entry, as RemoveCollider does, so the order of the waiting list is
// not kept.
void PhysicsWorld::Undefer(Collider* c) {
  if (!c->m_Deferred) return;
  c->m_Deferred = false;
  size_t i = c->m_DeferredIndex;
  m_Deferred[i] = m_Deferred.back();
  m_Deferred[i]->m_DeferredIndex = i;
  m_Deferred.pop_back();
}

bool PhysicsWorld::Reaches(const Collider* c, const Box& box) const {
  // Where the space has it, or where its object is now: a sphere about each. A collider whose
  // scale changed on the way is taken as reaching everything (it is rebuilt at once).
  const Transform& t = c->GetTransform();
  Vec3 now = t.Position();
  if (t.LossyScale() != c->m_Scale) return true;
  float r2 = c->m_BoundRadius * c->m_BoundRadius;
  // Distance outside the box along one axis, zero within it. With the box from 5 to 9, a point at
  // 3 gives 2; if the other axes give 0, a radius of 2 just meets it, as 4 <= 4.
  auto away = [](float v, float low, float high) { return v < low ? low - v : (v > high ? v - high : 0.0f); };
  auto meets = [&](Vec3 p) {
    float dx = away(p.x, box.Low.x, box.High.x), dy = away(p.y, box.Low.y, box.High.y),
          dz = away(p.z, box.Low.z, box.High.z);
    return dx * dx + dy * dy + dz * dz <= r2;
  };
  return meets(now) || meets(c->m_PosePosition);
}

void PhysicsWorld::SyncTransforms() { Sync(nullptr); }

void PhysicsWorld::SyncForQuery(Vec3 low, Vec3 high) {
  Box box{low, high};
  Sync(&box);
}

void PhysicsWorld::Sync(const Box* reach) {
  // Bodies go before colliders, because colliders with own bodies copy the rigidbody's current
  // pose.
  m_BodyChanges.Drain([this](Component* c) { SyncBody(static_cast<Rigidbody*>(c)); });
  m_ColliderChanges.Drain([this](Component* c, bool fields) { Changed(static_cast<Collider*>(c), fields); });
  if (!reach) {
    while (!m_Deferred.empty()) SyncCollider(m_Deferred.back());
  } else if (!m_Deferred.empty()) {
    // Whatever waits stays waiting while the query's box misses the box that holds it all.
    const Box& d = m_DeferredReach;
    float r = m_DeferredRadius;
    // Separation on one axis is enough. A collider of radius 1 that went from x 0 to x 4 is missed
    // by a query box ending below -1 or starting above 5.
    bool apart = reach->High.x < d.Low.x - r || reach->Low.x > d.High.x + r || reach->High.y < d.Low.y - r ||
                 reach->Low.y > d.High.y + r || reach->High.z < d.Low.z - r || reach->Low.z > d.High.z + r;
    if (!apart)
      for (size_t i = 0; i < m_Deferred.size();) {
        Collider* c = m_Deferred[i];
        if (Reaches(c, *reach))
          SyncCollider(c);  // takes it off the list: the last one moves into its place
        else
          ++i;
      }
  }
  // Runs after all collider work above, so each body is rebuilt with its final set of shapes.
  while (!m_PartsDirty.empty()) {
    Rigidbody* rb = m_PartsDirty.back();
    m_PartsDirty.pop_back();
    // A direct RebuildParts, such as from AddCollider, may have cleared the flag while the entry
    // stayed on the list.
    if (rb->m_PartsDirty) RebuildParts(rb);
  }
}

// ---- stepping ----

void PhysicsWorld::OnFixedStep(float dt) {
  SyncTransforms();
  m_Space->Step(dt);
  WriteBack();
  // The step moved Transforms and fall handlers may have moved more; this second sync places the
  // affected colliders before overlaps are collected.
  SyncTransforms();
  UpdateTriggers();
}

void PhysicsWorld::WriteBack() {
  // The old list is kept and its flags cleared, so bodies still unflagged after the loop are those
  // that fell asleep.
  m_WasAwake.swap(m_Awake);
  m_Awake.clear();
  for (Rigidbody* rb : m_WasAwake) rb->m_Awake = false;
  for (int id : m_Space->AwakeBodies()) {
    auto it = m_BodyById.find(id);
    if (it == m_BodyById.end()) continue;
    Rigidbody* rb = it->second;
    if (rb->IsKinematic) continue;
    rb->m_Awake = true;
    m_Awake.push_back(rb);
    Vec3 p;
    Quat q;
    m_Space->GetPose(rb->m_Body, p, q);
    // Happens before the test for an unchanged pose, so an awake body that stood still is shown at
    // rest and not between two older poses.
    rb->m_PrevPosition = rb->m_CurPosition;
    rb->m_PrevRotation = rb->m_CurRotation;
    if (p == rb->m_CurPosition && q == rb->m_CurRotation) continue;
    rb->m_CurPosition = p;
    rb->m_CurRotation = q;
    // Only a body whose pose changed in this step is tested. With the default of -50, one that
    // ends at y -50.2 is stopped.
    if (p.y < m_KillHeight) m_Fallen.push_back(rb);
    if (rb->Interpolate) continue;  // written after the fixed steps
    Transform& t = rb->GetTransform();
    t.SetPositionAndRotation(p, q);
    // Marks the write as our own; otherwise SyncBody would take it for a jump and set the pose
    // again.
    rb->m_Version = t.Version();
  }
  // Bodies that fell asleep rest where the last step left them: shown there, not between.
  for (Rigidbody* rb : m_WasAwake) {
    if (rb->m_Awake || rb->m_World != this) continue;
    rb->m_PrevPosition = rb->m_CurPosition;
    rb->m_PrevRotation = rb->m_CurRotation;
    if (rb->Interpolate && !rb->IsKinematic) {
      Transform& t = rb->GetTransform();
      t.SetPositionAndRotation(rb->m_CurPosition, rb->m_CurRotation);
      rb->m_Version = t.Version();
    }
  }
  // Last: what their owners do with them stands.
  if (!m_Fallen.empty()) StopFallen();
}

void PhysicsWorld::StopFallen() {
  std::vector<Rigidbody*> fallen;
  // All fallen bodies are halted from this private list before the first owner is told.
  fallen.swap(m_Fallen);
  for (Rigidbody* rb : fallen) {
    m_Space->Halt(rb->m_Body);
    rb->m_PrevPosition = rb->m_CurPosition;
    rb->m_PrevRotation = rb->m_CurRotation;
    Transform& t = rb->GetTransform();
    t.SetPositionAndRotation(rb->m_CurPosition, rb->m_CurRotation);
    rb->m_Version = t.Version();
    rb->m_Awake = false;
    // Off the awake list, it is neither interpolated this frame nor treated as newly asleep by the
    // next WriteBack.
    std::erase(m_Awake, rb);
  }
  // The owners may move them (which wakes them) or take them away.
  for (Rigidbody* rb : fallen) {
    if (rb->OnFellOutOfWorld.HasSubscribers()) {
      rb->OnFellOutOfWorld.Invoke();
      continue;
    }
    Vec3 p = rb->m_CurPosition;
    char at[64];
    // The text is cut to fit the buffer if the coordinates are huge.
    std::snprintf(at, sizeof at, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    Log::Warning(rb->GetGameObject()->Name + " fell out of the world; it is stopped at " + at);
  }
}

void PhysicsWorld::OnAfterPhysics(float interpolation) {
  for (Rigidbody* rb : m_Awake) {
    if (rb->IsKinematic || !rb->Interpolate) continue;
    Transform& t = rb->GetTransform();
    // Shown poses run from the previous step at 0 to the current one at 1: from x 2 to x 3, a
    // factor of 0.25 shows 2.25.
    t.SetPositionAndRotation(Lerp(rb->m_PrevPosition, rb->m_CurPosition, interpolation),
                             Slerp(rb->m_PrevRotation, rb->m_CurRotation, interpolation));
    rb->m_Version = t.Version();
  }
}

// ---- triggers ----

void PhysicsWorld::UpdateTriggers() {
  // Nothing placed, moved or relayered since the last look: the same pairs overlap.
  unsigned long space = m_Space->Revision(), layers = ObjectLayer::Revision();
  if (space == m_TriggersSpace && layers == m_TriggersLayers) return;
  // A layer change can alter which pairs are allowed without anything moving, so overlaps the
  // space remembers are dropped first.
  if (layers != m_TriggersLayers) m_Space->ForgetTriggerOverlaps();
  // Stored before handlers run, so what they change is looked at after the next step.
  m_TriggersSpace = space;
  m_TriggersLayers = layers;
  m_Space->CollectTriggerOverlaps(m_PairScratch);
  std::vector<Pair> now;
  std::set<Pair> nowSet;
  for (auto& [ua, ub] : m_PairScratch) {
    auto* a = static_cast<Collider*>(ua);
    auto* b = static_cast<Collider*>(ub);
    if (a->GetGameObject() == b->GetGameObject()) continue;
    if (a->m_Rigidbody && a->m_Rigidbody == b->m_Rigidbody) continue;
    // Ordering by address makes (a, b) and (b, a) the same key.
    Pair p = a < b ? Pair{a, b} : Pair{b, a};
    // The set drops repeats, while the vector keeps the space's order for the enter calls.
    if (nowSet.insert(p).second) now.push_back(p);
  }
  std::vector<std::pair<long, Pair>> ended;
  for (const auto& [p, seq] : m_Overlaps)
    if (!nowSet.count(p)) ended.emplace_back(seq, p);
  // Sorts by the number given when the overlap began, since the map itself is ordered by address.
  // Overlaps 7 and 3 ending together exit as 3, then 7.
  std::sort(ended.begin(), ended.end());
  std::vector<Pair> exits;
  for (auto& e : ended) exits.push_back(e.second);
  std::vector<Pair> enters;
  for (const Pair& p : now)
    if (!m_Overlaps.count(p)) enters.push_back(p);
  // Erased before exit handlers run, so a handler that disables a collider does not cause a second
  // exit through ForgetOverlaps.
  for (const Pair& p : exits) m_Overlaps.erase(p);

  // Handlers may disable or destroy anything, so every collider is checked before each call.
  std::vector<std::pair<Handle<Collider>, Handle<Collider>>> exitHandles, enterHandles;
  for (const Pair& p : exits) exitHandles.emplace_back(p.first, p.second);
  for (const Pair& p : enters) enterHandles.emplace_back(p.first, p.second);
  for (auto& [a, b] : exitHandles)
    if (a && b) SendTrigger(a.Get(), b.Get(), false);
  for (auto& [a, b] : enterHandles) {
    if (!a || !b || a->m_World != this || b->m_World != this) continue;
    Pair p = a.Get() < b.Get() ? Pair{a.Get(), b.Get()} : Pair{b.Get(), a.Get()};
    // Recorded one pair at a time, just before its enter call. If an earlier handler removes a
    // collider, ForgetOverlaps then sends exits only for pairs whose enter had begun.
    if (!m_Overlaps.emplace(p, m_NextOverlap++).second) continue;
    SendTrigger(a.Get(), b.Get(), true);
  }
}

void PhysicsWorld::SendTrigger(Collider* a, Collider* b, bool enter) {
  Handle<Collider> ha(a), hb(b);
  auto deliver = [enter](const Handle<Collider>& self, const Handle<Collider>& other) {
    if (!self || !other) return;
    GameObject* go = self->GetGameObject();
    if (go->IsDestroying()) return;
    // Handlers may add or remove components, so the loop runs over a copy of handles and checks
    // each one again before its call.
    std::vector<Handle<Component>> comps;
    for (auto& c : go->Components()) comps.emplace_back(c.get());
    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c || c->IsDestroying() || !other) continue;
      if (enter)
        c->NotifyTriggerEnter(other.Get());
      else
        c->NotifyTriggerExit(other.Get());
    }
  };
  // Side a hears first. If its handlers destroy either collider, the second call finds an empty
  // handle and does nothing.
  deliver(ha, hb);
  deliver(hb, ha);
}

// Takes the collider's pairs out of the map before any handler runs, then sends their exits in the
// order the overlaps began.
void PhysicsWorld::ForgetOverlaps(Collider* c) {
  std::vector<std::pair<long, Pair>> ended;
  for (auto it = m_Overlaps.begin(); it != m_Overlaps.end();) {
    if (it->first.first == c || it->first.second == c) {
      ended.emplace_back(it->second, it->first);
      it = m_Overlaps.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(ended.begin(), ended.end());
  std::vector<std::pair<Handle<Collider>, Handle<Collider>>> gone;
  for (auto& e : ended) gone.emplace_back(e.second.first, e.second.second);
  for (auto& [a, b] : gone)
    if (a && b) SendTrigger(a.Get(), b.Get(), false);
}

// ---- queries ----

bool PhysicsWorld::ToHit(const SpaceHit& h, RaycastHit& out) const {
  // User is the collider pointer given with each BodyPart. A hit without one is refused and leaves
  // out untouched.
  auto* c = static_cast<Collider*>(h.User);
  if (!c) return false;
  out.Collider = c;
  out.Object = c->GetGameObject();
  out.Point = h.Point;
  out.Normal = h.Normal;
  out.Distance = h.Distance;
  return true;
}

namespace {
// The box a ray can reach: its segment, as long as the space lets a ray be.
void RayBox(Vec3 origin, Vec3 direction, float maxDistance, Vec3& low, Vec3& high) {
  // The length is capped before multiplying, because an infinite distance times a zero direction
  // component would give NaN. A negative distance leaves just the origin.
  Vec3 end = origin + direction.Normalized() * std::min(std::max(maxDistance, 0.0f), 1.0e5f);
  low = {std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)};
  high = {std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)};
}
}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                           RaycastHit& out) {
  Vec3 low, high;
  RayBox(origin, direction, maxDistance, low, high);
  SyncForQuery(low, high);
  QueryFilter f;
  f.Mask = mask;
  f.HitTriggers = hitTriggers;
  SpaceHit h;
  if (!m_Space->Raycast(origin, direction, maxDistance, f, h)) return false;
  return ToHit(h, out);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 bool hitTriggers) {
  Vec3 low, high;
  RayBox(origin, direction, maxDistance, low, high);
  SyncForQuery(low, high);
  QueryFilter f;
  f.Mask = mask;
  f.HitTriggers = hitTriggers;
  std::vector<RaycastHit> out;
  // Keeps the space's order and leaves out hits that ToHit refuses.
  for (const SpaceHit& h : m_Space->RaycastAll(origin, direction, maxDistance, f)) {
    RaycastHit r;
    if (ToHit(h, r)) out.push_back(r);
  }
  return out;
}

bool PhysicsWorld::RaycastFromCamera(const Camera& camera, Vec2 screenPoint, Vec2 viewport, float maxDistance,
                                     LayerMask mask, bool hitTriggers, RaycastHit& out) {
  Vec3 origin, direction;
  camera.ScreenPointToRay(screenPoint, viewport, origin, direction);
  return Raycast(origin, direction, maxDistance, mask, hitTriggers, out);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask, bool includeTriggers) {
  // Clamped only for the sync box, so that low does not pass high; the space gets the radius as
  // given.
  float r = std::max(radius, 0.0f);
  SyncForQuery(center - Vec3{r, r, r}, center + Vec3{r, r, r});
  QueryFilter f;
  f.Mask = mask;
  f.HitTriggers = includeTriggers;
  std::vector<Collider*> out;
  for (void* u : m_Space->OverlapSphere(center, radius, f)) out.push_back(static_cast<Collider*>(u));
  return out;
}

bool PhysicsWorld::CheckSphere(Vec3 center, float radius, LayerMask mask, bool includeTriggers) {
  return !OverlapSphere(center, radius, mask, includeTriggers).empty();
}

// The collision matrix and gravity live in the space alone, so there is no copy here to keep in
// step.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) { m_Space->SetLayerCollision(a, b, collide); }
bool PhysicsWorld::LayersCollide(int a, int b) const { return m_Space->LayersCollide(a, b); }
void PhysicsWorld::SetGravity(Vec3 g) { m_Space->SetGravity(g); }
Vec3 PhysicsWorld::Gravity() const { return m_Space->Gravity(); }

}  // namespace tw
