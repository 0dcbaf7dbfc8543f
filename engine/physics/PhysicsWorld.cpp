#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Renderables.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/Rigidbody.h"

namespace tw {
namespace {

Vec3 Abs(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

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
      for (Vec3& p : s.Points) p = Scale(p, scale);
      break;
  }
  return s;
}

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
    c->m_World = nullptr;
    c->m_Body = -1;
    c->m_Rigidbody = nullptr;
  }
  for (Rigidbody* rb : m_Bodies) {
    rb->m_World = nullptr;
    rb->m_Body = -1;
  }
  if (s_Current == this) s_Current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
  if (Engine* e = Engine::Current())
    if (auto* w = e->GetSystem<PhysicsWorld>()) return w;
  return s_Current;
}

// ---- registration ----

void PhysicsWorld::MakeOwnBody(Collider* c) {
  GameObject* go = c->GetGameObject();
  Transform& t = go->GetTransform();
  Rigidbody* rb = c->m_Rigidbody;
  bool followBody = rb && rb->m_Body >= 0 && !rb->IsKinematic;
  Vec3 p = followBody ? rb->m_CurPosition : t.Position();
  Quat q = followBody ? rb->m_CurRotation : t.Rotation();
  c->m_Trigger = c->EffectiveTrigger();
  c->m_Layer = go->Layer;
  BodyType type = c->m_Moved && !c->m_Trigger ? BodyType::KINEMATIC : BodyType::STATIC;
  c->m_Body = m_Space->CreateBody(type, {BodyPart{Scaled(c->m_Built, c->m_Scale), c}}, p, q, c->m_Layer, c->m_Trigger);
  m_Space->SetLayerSource(c->m_Body, &go->Layer);
  c->m_PosePosition = p;
  c->m_PoseRotation = q;
}

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->m_World) return;
  GameObject* go = c->GetGameObject();
  Transform& t = go->GetTransform();
  c->m_World = this;
  c->m_Index = m_Colliders.size();
  m_Colliders.push_back(c);
  c->m_Version = t.Version();
  c->m_Scale = t.LossyScale();
  c->Describe(c->m_Built);
  c->m_Moved = false;
  c->m_Rigidbody = nullptr;
  for (auto& comp : go->Components())
    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->m_World == this) {
      c->m_Rigidbody = rb;
      break;
    }
  c->m_Trigger = c->EffectiveTrigger();
  c->m_Layer = go->Layer;
  if (c->m_Rigidbody && !c->m_Trigger && !c->SolidAlways()) {
    c->m_Body = -1;
    RebuildParts(c->m_Rigidbody);
  } else {
    MakeOwnBody(c);
  }
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  if (c->m_World != this) return;
  Rigidbody* rb = c->m_Rigidbody;
  bool inCompound = c->m_Body < 0;
  if (c->m_Body >= 0) m_Space->DestroyBody(c->m_Body);
  size_t i = c->m_Index;
  m_Colliders[i] = m_Colliders.back();
  m_Colliders[i]->m_Index = i;
  m_Colliders.pop_back();
  c->m_World = nullptr;
  c->m_Body = -1;
  c->m_Rigidbody = nullptr;
  if (rb && inCompound) RebuildParts(rb);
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
  rb->m_CurPosition = rb->m_PrevPosition = t.Position();
  rb->m_CurRotation = rb->m_PrevRotation = t.Rotation();
  rb->m_Kinematic = rb->IsKinematic;
  rb->m_Mass = rb->Mass;
  rb->m_Gravity = rb->UseGravity;
  rb->m_Layer = go->Layer;
  rb->m_Body = m_Space->CreateBody(rb->IsKinematic ? BodyType::KINEMATIC : BodyType::DYNAMIC, {}, rb->m_CurPosition,
                                   rb->m_CurRotation, go->Layer, false, rb->Mass);
  m_Space->SetGravityEnabled(rb->m_Body, rb->UseGravity);
  m_Space->SetLayerSource(rb->m_Body, &go->Layer);
  for (Collider* c : CollidersOn(go)) {
    if (c->m_World != this || c->m_Rigidbody) continue;
    c->m_Rigidbody = rb;
    if (!c->m_Trigger && !c->SolidAlways() && c->m_Body >= 0) {
      m_Space->DestroyBody(c->m_Body);
      c->m_Body = -1;
    }
  }
  RebuildParts(rb);
  if (!rb->IsKinematic) m_Space->SetVelocity(rb->m_Body, rb->m_Velocity);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
  if (rb->m_World != this) return;
  rb->m_Velocity = m_Space->Velocity(rb->m_Body);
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
    c->m_Rigidbody = nullptr;
    if (c->m_Body < 0) MakeOwnBody(c);
  }
}

void PhysicsWorld::RebuildParts(Rigidbody* rb) {
  rb->m_PartsDirty = false;
  if (rb->m_Body < 0) return;
  std::vector<BodyPart> parts;
  for (Collider* c : CollidersOn(rb->GetGameObject()))
    if (c->m_World == this && c->m_Rigidbody == rb && c->m_Body < 0) parts.push_back({Scaled(c->m_Built, c->m_Scale), c});
  m_Space->SetParts(rb->m_Body, parts);
}

// ---- keeping up with the scene ----

void PhysicsWorld::SyncBody(Rigidbody* rb, bool anyMoved) {
  GameObject* go = rb->GetGameObject();
  Transform& t = go->GetTransform();
  if (rb->IsKinematic != rb->m_Kinematic || rb->Mass != rb->m_Mass) {
    rb->m_Kinematic = rb->IsKinematic;
    rb->m_Mass = rb->Mass;
    m_Space->SetType(rb->m_Body, rb->IsKinematic ? BodyType::KINEMATIC : BodyType::DYNAMIC, rb->Mass);
  }
  if (rb->UseGravity != rb->m_Gravity) {
    rb->m_Gravity = rb->UseGravity;
    m_Space->SetGravityEnabled(rb->m_Body, rb->UseGravity);
  }
  if (go->Layer != rb->m_Layer) {
    rb->m_Layer = go->Layer;
    m_Space->SetLayer(rb->m_Body, go->Layer);
  }
  if (!anyMoved) return;
  unsigned long v = t.Version();
  if (v != rb->m_Version) {
    rb->m_Version = v;
    rb->m_CurPosition = rb->m_PrevPosition = t.Position();
    rb->m_CurRotation = rb->m_PrevRotation = t.Rotation();
    m_Space->SetPose(rb->m_Body, rb->m_CurPosition, rb->m_CurRotation);
  }
}

void PhysicsWorld::SyncRigidbody(Rigidbody* rb) {
  if (rb->m_World != this) return;
  SyncBody(rb, true);
  if (rb->m_PartsDirty) RebuildParts(rb);
}

bool PhysicsWorld::FieldsChanged(const Collider* c) {
  return c->EffectiveTrigger() != c->m_Trigger || !c->Matches(c->m_Built);
}

void PhysicsWorld::SyncCollider(Collider* c, bool anyMoved) {
  GameObject* go = c->GetGameObject();
  Transform& t = go->GetTransform();
  bool moved = false;
  if (anyMoved) {
    unsigned long v = t.Version();
    moved = v != c->m_Version;
    c->m_Version = v;
  }
  Vec3 scale = moved ? t.LossyScale() : c->m_Scale;
  bool shapeChanged = scale != c->m_Scale || !c->Matches(c->m_Built);
  if (shapeChanged) {
    c->Describe(c->m_Built);
    c->m_Scale = scale;
  }
  bool trigger = c->EffectiveTrigger();
  Rigidbody* rb = c->m_Rigidbody;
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
    if (rb) rb->m_PartsDirty = true;
    return;
  }
  if (!hasOwn) {
    if (shapeChanged) rb->m_PartsDirty = true;
    c->m_Trigger = trigger;
    return;
  }
  if (shapeChanged) m_Space->SetParts(c->m_Body, {BodyPart{Scaled(c->m_Built, scale), c}});
  if (trigger != c->m_Trigger) {
    c->m_Trigger = trigger;
    m_Space->SetTrigger(c->m_Body, trigger);
  }
  if (go->Layer != c->m_Layer) {
    c->m_Layer = go->Layer;
    m_Space->SetLayer(c->m_Body, go->Layer);
  }
  Vec3 p;
  Quat q;
  if (rb && rb->m_Body >= 0 && !rb->IsKinematic) {
    p = rb->m_CurPosition;
    q = rb->m_CurRotation;
  } else if (moved) {
    p = t.Position();
    q = t.Rotation();
  } else {
    return;
  }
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

void PhysicsWorld::SyncTransforms() { Sync(true); }

void PhysicsWorld::Sync(bool withLayers) {
  // While no transform anywhere changed, no collider moved or rescaled: only the authored fields
  // need a look, and queries read layers live from the objects.
  unsigned long seen = Transform::GlobalVersion();
  bool anyMoved = seen != m_SeenTransforms;
  m_SeenTransforms = seen;
  for (Rigidbody* rb : m_Bodies) SyncBody(rb, anyMoved);
  if (withLayers || anyMoved) {
    for (Collider* c : m_Colliders) SyncCollider(c, anyMoved);
  } else {
    for (Collider* c : m_Colliders)
      if (FieldsChanged(c)) SyncCollider(c, false);
  }
  for (Rigidbody* rb : m_Bodies)
    if (rb->m_PartsDirty) RebuildParts(rb);
}

void PhysicsWorld::SyncForQuery() { Sync(false); }

// ---- stepping ----

void PhysicsWorld::OnFixedStep(float dt) {
  SyncTransforms();
  m_Space->Step(dt);
  WriteBack();
  SyncTransforms();
  UpdateTriggers();
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : m_Bodies) {
    if (rb->IsKinematic) continue;
    Vec3 p;
    Quat q;
    m_Space->GetPose(rb->m_Body, p, q);
    rb->m_PrevPosition = rb->m_CurPosition;
    rb->m_PrevRotation = rb->m_CurRotation;
    if (p == rb->m_CurPosition && q == rb->m_CurRotation) continue;
    rb->m_CurPosition = p;
    rb->m_CurRotation = q;
    if (rb->Interpolate) continue;  // written after the fixed steps
    Transform& t = rb->GetTransform();
    t.SetPositionAndRotation(p, q);
    rb->m_Version = t.Version();
  }
}

void PhysicsWorld::OnAfterPhysics(float interpolation) {
  for (Rigidbody* rb : m_Bodies) {
    if (rb->IsKinematic || !rb->Interpolate) continue;
    Transform& t = rb->GetTransform();
    t.SetPositionAndRotation(Lerp(rb->m_PrevPosition, rb->m_CurPosition, interpolation),
                             Slerp(rb->m_PrevRotation, rb->m_CurRotation, interpolation));
    rb->m_Version = t.Version();
  }
}

// ---- triggers ----

void PhysicsWorld::UpdateTriggers() {
  m_Space->CollectTriggerOverlaps(m_PairScratch);
  std::vector<Pair> now;
  std::set<Pair> nowSet;
  for (auto& [ua, ub] : m_PairScratch) {
    auto* a = static_cast<Collider*>(ua);
    auto* b = static_cast<Collider*>(ub);
    if (a->GetGameObject() == b->GetGameObject()) continue;
    if (a->m_Rigidbody && a->m_Rigidbody == b->m_Rigidbody) continue;
    Pair p = a < b ? Pair{a, b} : Pair{b, a};
    if (nowSet.insert(p).second) now.push_back(p);
  }
  std::vector<std::pair<long, Pair>> ended;
  for (const auto& [p, seq] : m_Overlaps)
    if (!nowSet.count(p)) ended.emplace_back(seq, p);
  std::sort(ended.begin(), ended.end());
  std::vector<Pair> exits;
  for (auto& e : ended) exits.push_back(e.second);
  std::vector<Pair> enters;
  for (const Pair& p : now)
    if (!m_Overlaps.count(p)) enters.push_back(p);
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
  deliver(ha, hb);
  deliver(hb, ha);
}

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
  auto* c = static_cast<Collider*>(h.User);
  if (!c) return false;
  out.Collider = c;
  out.Object = c->GetGameObject();
  out.Point = h.Point;
  out.Normal = h.Normal;
  out.Distance = h.Distance;
  return true;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                           RaycastHit& out) {
  SyncForQuery();
  QueryFilter f;
  f.Mask = mask;
  f.HitTriggers = hitTriggers;
  SpaceHit h;
  if (!m_Space->Raycast(origin, direction, maxDistance, f, h)) return false;
  return ToHit(h, out);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 bool hitTriggers) {
  SyncForQuery();
  QueryFilter f;
  f.Mask = mask;
  f.HitTriggers = hitTriggers;
  std::vector<RaycastHit> out;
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
  SyncForQuery();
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

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) { m_Space->SetLayerCollision(a, b, collide); }
bool PhysicsWorld::LayersCollide(int a, int b) const { return m_Space->LayersCollide(a, b); }
void PhysicsWorld::SetGravity(Vec3 g) { m_Space->SetGravity(g); }
Vec3 PhysicsWorld::Gravity() const { return m_Space->Gravity(); }

}  // namespace tw
