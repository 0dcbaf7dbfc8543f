#include "engine/physics/PhysicsSpace.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>
#include <map>
#include <array>
#include <limits>
#include <set>

namespace tw {
namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
btTransform MakeTransform(Vec3 p, Quat q) { return btTransform(ToBt(q.Normalized()), ToBt(p)); }

// The largest query distance; keeps an "infinite" ray finite for Bullet.
constexpr float kMaxRay = 1.0e5f;

struct Body {
  int Id = -1;
  BodyType Type = BodyType::STATIC;
  int Layer = 0;
  const int* LayerSource = nullptr;
  bool Trigger = false;
  bool Gravity = true;
  float Mass = 1.0f;
  std::unique_ptr<btRigidBody> Object;
  std::unique_ptr<btCompoundShape> Compound;
  std::vector<std::unique_ptr<btCollisionShape>> Shapes;
  std::vector<void*> Users;
  bool Changed = false;  // placed, made, reshaped, retyped or moved since the triggers last looked

  int QueryLayer() const { return LayerSource ? *LayerSource & 31 : Layer; }
  void* UserAt(int index) const {
    if (Users.empty()) return nullptr;
    return index >= 0 && size_t(index) < Users.size() ? Users[size_t(index)] : Users[0];
  }
};

Body* BodyOf(const btCollisionObject* o) { return o ? static_cast<Body*>(o->getUserPointer()) : nullptr; }

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d) {
  switch (d.Type) {
    case ShapeDesc::Kind::BOX: {
      btVector3 he(std::max(std::abs(d.HalfExtents.x), 5e-4f), std::max(std::abs(d.HalfExtents.y), 5e-4f),
                   std::max(std::abs(d.HalfExtents.z), 5e-4f));
      auto box = std::make_unique<btBoxShape>(he);
      // Bullet keeps the margin inside a box; small boxes need a small one.
      float smallest = float(std::min({he.x(), he.y(), he.z()}));
      box->setMargin(std::clamp(smallest * 0.1f, 1e-4f, 0.04f));
      return box;
    }
    case ShapeDesc::Kind::SPHERE:
      return std::make_unique<btSphereShape>(std::max(std::abs(d.Radius), 1e-4f));
    case ShapeDesc::Kind::CAPSULE: {
      float r = std::max(std::abs(d.Radius), 1e-4f);
      float cyl = std::max(std::abs(d.Height) - 2.0f * r, 0.0f);
      return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case ShapeDesc::Kind::CONVEX: {
      auto hull = std::make_unique<btConvexHullShape>();
      for (Vec3 p : d.Points) hull->addPoint(ToBt(p), false);
      if (d.Points.empty()) hull->addPoint(btVector3(0, 0, 0), false);
      hull->recalcLocalAabb();
      // The hull's margin grows it outward; keep it thin so rays meet the authored surface.
      hull->setMargin(0.005f);
      return hull;
    }
  }
  return std::make_unique<btSphereShape>(0.01f);
}

}  // namespace

// Contacts between bodies follow the layer matrix, read every step so that a layer change is
// honoured at once; triggers never touch anything here (they are scanned separately).
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, const std::array<uint32_t, 32>* matrix)
      : btCollisionDispatcher(config), m_Matrix(matrix) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    Body* ba = BodyOf(a);
    Body* bb = BodyOf(b);
    if (!ba || !bb) return true;
    if (ba->Trigger || bb->Trigger) return false;
    return ((*m_Matrix)[size_t(ba->QueryLayer())] >> bb->QueryLayer()) & 1u;
  }

 private:
  const std::array<uint32_t, 32>* m_Matrix;
};

// Bullet predicts the motion of every dynamic body each step, asleep or not; a sleeping body
// has no velocity and stays where it is, so only awake ones are predicted and resting boxes cost
// nothing there.
class RestingWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }

 public:
  bool DynamicAwake() const {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      const btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isStaticOrKinematicObject() && body->isActive()) return true;
    }
    return false;
  }

  // A step's work for kinematic bodies alone: their velocity from the pose of the last step
  // (what they push with when they reach something), and one standing still falls asleep.
  // Whether any is still awake.
  bool StepKinematic(btScalar timeStep) {
    bool awake = false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
      body->saveKinematicState(timeStep);
      body->updateDeactivation(timeStep);
      if (body->wantsSleeping()) {
        body->setActivationState(ISLAND_SLEEPING);
        continue;
      }
      if (body->getActivationState() != DISABLE_DEACTIVATION) body->setActivationState(ACTIVE_TAG);
      awake = true;
    }
    return awake;
  }
};

struct PhysicsSpace::Impl {
  std::array<uint32_t, 32> Matrix;
  btDefaultCollisionConfiguration Config;
  FilteringDispatcher Dispatcher{&Config, &Matrix};
  btDbvtBroadphase Broadphase;
  btSequentialImpulseConstraintSolver Solver;
  RestingWorld World{&Dispatcher, &Broadphase, &Solver, &Config};
  std::map<int, std::unique_ptr<Body>> Bodies;  // ordered, so trigger events come in a fixed order
  std::set<int> Triggers;                       // the trigger bodies among them, in the same order
  // What each trigger overlapped when the triggers last looked: while neither side changes, a
  // pair stays as it was, so a trigger is only tested against what changed since.
  struct TriggerPair {
    void* A;
    void* B;
    int Other;
  };
  std::map<int, std::vector<TriggerPair>> TriggerPairs;
  std::vector<int> ChangedBodies;
  bool TriggersStale = true;  // everything is tested again (layers changed)

  void MarkChanged(Body& b) {
    if (b.Changed) return;
    b.Changed = true;
    ChangedBodies.push_back(b.Id);
  }
  int NextId = 1;
  unsigned long Revision = 1;
  std::vector<int> Awake;
  // Something may move in the next step: a body placed, pushed, woken, made or removed.
  bool Disturbed = true;

  Impl() {
    Matrix.fill(0xFFFFFFFFu);
    World.setGravity(btVector3(0, -9.81f, 0));
    // AABBs of bodies that do not move under simulation are refreshed when they are placed.
    World.setForceUpdateAllAabbs(false);
  }
  ~Impl() {
    for (auto& [id, b] : Bodies) World.removeRigidBody(b->Object.get());
  }

  Body* Find(int id) const {
    auto it = Bodies.find(id);
    return it == Bodies.end() ? nullptr : it->second.get();
  }

  bool Collides(int a, int b) const { return (Matrix[size_t(a & 31)] >> (b & 31)) & 1u; }

  void BuildShape(Body& b, const std::vector<BodyPart>& parts) {
    auto compound = std::make_unique<btCompoundShape>(true, int(parts.size()));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    b.Users.clear();
    for (const BodyPart& p : parts) {
      auto s = MakeShape(p.Shape);
      compound->addChildShape(MakeTransform(p.Shape.Center, p.Shape.Rotation), s.get());
      shapes.push_back(std::move(s));
      b.Users.push_back(p.User);
    }
    b.Object->setCollisionShape(compound.get());
    // The old shapes go only after the body points at the new ones.
    b.Compound = std::move(compound);
    b.Shapes = std::move(shapes);
  }

  void ApplyType(Body& b) {
    btRigidBody& o = *b.Object;
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (b.Type == BodyType::DYNAMIC) {
      float mass = std::max(b.Mass, 1e-4f);
      btVector3 inertia(0, 0, 0);
      if (b.Compound->getNumChildShapes() > 0)
        b.Compound->calculateLocalInertia(mass, inertia);
      else
        inertia = btVector3(1, 1, 1) * mass * 0.1f;
      o.setCollisionFlags(flags);
      o.setMassProps(mass, inertia);
      o.updateInertiaTensor();
      o.forceActivationState(ACTIVE_TAG);
      o.setDeactivationTime(0);
    } else {
      o.setMassProps(0, btVector3(0, 0, 0));
      o.setLinearVelocity(btVector3(0, 0, 0));
      o.setAngularVelocity(btVector3(0, 0, 0));
      flags |= b.Type == BodyType::KINEMATIC ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
      o.setCollisionFlags(flags);
      // A kinematic body still for a while sleeps like any other, so that it stops keeping the
      // bodies resting against it awake; placing it wakes it again (SetPose).
      o.forceActivationState(ACTIVE_TAG);
      o.setDeactivationTime(0);
    }
    ApplyGravity(b);
  }

  void ApplyGravity(Body& b) {
    btRigidBody& o = *b.Object;
    // Bullet sets each body's gravity when it is added; ours may be off per body.
    o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(b.Gravity && b.Type == BodyType::DYNAMIC ? World.getGravity() : btVector3(0, 0, 0));
  }

  void Add(Body& b) {
    int group, mask;
    if (b.Trigger) {
      // Triggers take part in no pair: the trigger scan tests them on its own.
      group = btBroadphaseProxy::SensorTrigger;
      mask = 0;
    } else if (b.Type == BodyType::DYNAMIC) {
      group = btBroadphaseProxy::DefaultFilter;
      mask = btBroadphaseProxy::AllFilter;
    } else {
      group = b.Type == BodyType::KINEMATIC ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
      mask = btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
    }
    World.addRigidBody(b.Object.get(), group, mask);
    ApplyGravity(b);
    World.updateSingleAabb(b.Object.get());
  }
  void Remove(Body& b) { World.removeRigidBody(b.Object.get()); }

  // Bodies resting in the region of a moved static body are woken so that they fall or follow.
  void WakeAround(Body& b) {
    btVector3 mn, mx;
    b.Object->getCollisionShape()->getAabb(b.Object->getWorldTransform(), mn, mx);
    struct Waker : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o && !o->isStaticOrKinematicObject()) o->activate(true);
        return true;
      }
    } waker;
    btVector3 pad(0.05f, 0.05f, 0.05f);
    Broadphase.aabbTest(mn - pad, mx + pad, waker);
  }

  bool PassesQuery(const btBroadphaseProxy* proxy, const QueryFilter& f) const {
    Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!b || b->Id == f.IgnoreBody) return false;
    if (b->Trigger && !f.HitTriggers) return false;
    return (f.Mask >> b->QueryLayer()) & 1u;
  }
  bool PassesSolid(const btBroadphaseProxy* proxy, int layer, int ignore) const {
    Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!b || b->Id == ignore || b->Trigger) return false;
    return Collides(layer, b->QueryLayer());
  }
};

PhysicsSpace::PhysicsSpace() : m(std::make_unique<Impl>()) {}
PhysicsSpace::~PhysicsSpace() = default;

int PhysicsSpace::CreateBody(BodyType type, const std::vector<BodyPart>& parts, Vec3 position, Quat rotation,
                             int layer, bool trigger, float mass) {
  auto b = std::make_unique<Body>();
  b->Id = m->NextId++;
  b->Type = type;
  b->Layer = layer & 31;
  b->Trigger = trigger;
  b->Mass = mass;
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr);
  b->Object = std::make_unique<btRigidBody>(info);
  b->Object->setUserPointer(b.get());
  b->Object->setWorldTransform(MakeTransform(position, rotation));
  b->Object->setInterpolationWorldTransform(b->Object->getWorldTransform());
  m->BuildShape(*b, parts);
  m->ApplyType(*b);
  m->Add(*b);
  int id = b->Id;
  if (trigger) m->Triggers.insert(id);
  m->MarkChanged(*b);
  m->Bodies.emplace(id, std::move(b));
  ++m->Revision;
  m->Disturbed = true;
  return id;
}

void PhysicsSpace::DestroyBody(int id) {
  auto it = m->Bodies.find(id);
  if (it == m->Bodies.end()) return;
  m->Remove(*it->second);
  if (it->second->Type != BodyType::DYNAMIC) m->WakeAround(*it->second);
  m->Triggers.erase(id);
  m->TriggerPairs.erase(id);
  m->Bodies.erase(it);
  ++m->Revision;
  m->Disturbed = true;
}

bool PhysicsSpace::HasBody(int id) const { return m->Find(id) != nullptr; }
size_t PhysicsSpace::BodyCount() const { return m->Bodies.size(); }

void PhysicsSpace::SetParts(int id, const std::vector<BodyPart>& parts) {
  Body* b = m->Find(id);
  if (!b) return;
  // Out of the world while the shape changes, so no cached pair keeps the old shapes.
  m->Remove(*b);
  m->BuildShape(*b, parts);
  m->ApplyType(*b);
  m->Add(*b);
  m->MarkChanged(*b);
  if (b->Type != BodyType::DYNAMIC) m->WakeAround(*b);
  ++m->Revision;
  m->Disturbed = true;
}

void PhysicsSpace::SetType(int id, BodyType type, float mass) {
  Body* b = m->Find(id);
  if (!b || (b->Type == type && b->Mass == mass)) return;
  m->Remove(*b);
  b->Type = type;
  b->Mass = mass;
  m->ApplyType(*b);
  m->Add(*b);
  m->MarkChanged(*b);
  ++m->Revision;
  m->Disturbed = true;
}

BodyType PhysicsSpace::Type(int id) const {
  Body* b = m->Find(id);
  return b ? b->Type : BodyType::STATIC;
}

void PhysicsSpace::SetLayer(int id, int layer) {
  if (Body* b = m->Find(id); b && b->Layer != (layer & 31)) {
    b->Layer = layer & 31;
    m->MarkChanged(*b);
    ++m->Revision;
  m->Disturbed = true;
  }
}

void PhysicsSpace::SetLayerSource(int id, const int* layer) {
  if (Body* b = m->Find(id)) b->LayerSource = layer;
}

void PhysicsSpace::SetTrigger(int id, bool trigger) {
  Body* b = m->Find(id);
  if (!b || b->Trigger == trigger) return;
  m->Remove(*b);
  b->Trigger = trigger;
  if (trigger)
    m->Triggers.insert(id);
  else
    m->Triggers.erase(id);
  m->ApplyType(*b);
  m->Add(*b);
  m->MarkChanged(*b);
  ++m->Revision;
  m->Disturbed = true;
}

void PhysicsSpace::SetPose(int id, Vec3 position, Quat rotation) {
  Body* b = m->Find(id);
  if (!b) return;
  btTransform t = MakeTransform(position, rotation);
  b->Object->setWorldTransform(t);
  if (b->Type != BodyType::KINEMATIC) b->Object->setInterpolationWorldTransform(t);
  if (b->Type != BodyType::STATIC) b->Object->activate(true);
  m->World.updateSingleAabb(b->Object.get());
  m->MarkChanged(*b);
  // A trigger pushes nothing, so moving one (a placing volume riding on a resting box) wakes no one.
  if (b->Type != BodyType::DYNAMIC && !b->Trigger) m->WakeAround(*b);
  ++m->Revision;
  m->Disturbed = true;
}

void PhysicsSpace::GetPose(int id, Vec3& position, Quat& rotation) const {
  Body* b = m->Find(id);
  if (!b) return;
  const btTransform& t = b->Object->getWorldTransform();
  position = FromBt(t.getOrigin());
  rotation = FromBt(t.getRotation()).Normalized();
}

Vec3 PhysicsSpace::Velocity(int id) const {
  Body* b = m->Find(id);
  return b && b->Type == BodyType::DYNAMIC ? FromBt(b->Object->getLinearVelocity()) : Vec3{};
}
void PhysicsSpace::SetVelocity(int id, Vec3 v) {
  m->Disturbed = true;
  Body* b = m->Find(id);
  if (!b || b->Type != BodyType::DYNAMIC) return;
  b->Object->setLinearVelocity(ToBt(v));
  b->Object->activate(true);
}
Vec3 PhysicsSpace::AngularVelocity(int id) const {
  Body* b = m->Find(id);
  return b && b->Type == BodyType::DYNAMIC ? FromBt(b->Object->getAngularVelocity()) : Vec3{};
}
void PhysicsSpace::Halt(int id) {
  Body* b = m->Find(id);
  if (!b || b->Type != BodyType::DYNAMIC) return;
  b->Object->setLinearVelocity(btVector3(0, 0, 0));
  b->Object->setAngularVelocity(btVector3(0, 0, 0));
  b->Object->clearForces();
  b->Object->setActivationState(ISLAND_SLEEPING);
}
void PhysicsSpace::SetAngularVelocity(int id, Vec3 v) {
  m->Disturbed = true;
  Body* b = m->Find(id);
  if (!b || b->Type != BodyType::DYNAMIC) return;
  b->Object->setAngularVelocity(ToBt(v));
  b->Object->activate(true);
}
void PhysicsSpace::SetGravityEnabled(int id, bool enabled) {
  m->Disturbed = true;
  Body* b = m->Find(id);
  if (!b || b->Gravity == enabled) return;
  b->Gravity = enabled;
  m->ApplyGravity(*b);
  b->Object->activate(true);
}
void PhysicsSpace::AddForce(int id, Vec3 f) {
  m->Disturbed = true;
  Body* b = m->Find(id);
  if (!b || b->Type != BodyType::DYNAMIC) return;
  b->Object->applyCentralForce(ToBt(f));
  b->Object->activate(true);
}
void PhysicsSpace::AddImpulse(int id, Vec3 j) {
  m->Disturbed = true;
  Body* b = m->Find(id);
  if (!b || b->Type != BodyType::DYNAMIC) return;
  b->Object->applyCentralImpulse(ToBt(j));
  b->Object->activate(true);
}
void PhysicsSpace::AddTorque(int id, Vec3 t) {
  m->Disturbed = true;
  Body* b = m->Find(id);
  if (!b || b->Type != BodyType::DYNAMIC) return;
  b->Object->applyTorque(ToBt(t));
  b->Object->activate(true);
}

void PhysicsSpace::SetGravity(Vec3 g) {
  m->Disturbed = true;
  m->World.setGravity(ToBt(g));
  for (auto& [id, b] : m->Bodies) {
    m->ApplyGravity(*b);
    if (b->Type == BodyType::DYNAMIC) b->Object->activate(true);
  }
}
Vec3 PhysicsSpace::Gravity() const { return FromBt(m->World.getGravity()); }

void PhysicsSpace::Step(float dt) {
  // Everything asleep and nothing touched since the last step: a step would change nothing.
  if (m->Awake.empty() && !m->Disturbed) return;
  m->Disturbed = false;
  m->Awake.clear();
  if (dt <= 0) return;
  // Only kinematic bodies awake (walkers, a swinging door): each woke what its moves reached
  // when it was placed (SetPose), so a whole step would go over every resting body in the store
  // and move none of them.
  if (!m->World.DynamicAwake()) {
    m->Disturbed = m->World.StepKinematic(dt);
    return;
  }
  // One step of exactly dt: the engine already runs a fixed step.
  m->World.stepSimulation(dt, 0, dt);
  // Only bodies that are awake move; a world at rest stays as the last step left it.
  // A kinematic body that moved lately is still awake and may push something in the next step.
  bool kinematicAwake = false;
  btAlignedObjectArray<btRigidBody*>& moving = m->World.getNonStaticRigidBodies();
  for (int i = 0; i < moving.size(); ++i) {
    btRigidBody* o = moving[i];
    if (!o->isActive()) continue;
    if (o->isStaticOrKinematicObject()) {
      kinematicAwake = kinematicAwake || o->isKinematicObject();
      continue;
    }
    if (Body* b = BodyOf(o)) {
      m->Awake.push_back(b->Id);
      m->MarkChanged(*b);
    }
  }
  if (!m->Awake.empty()) ++m->Revision;
  m->Disturbed = kinematicAwake;
}

const std::vector<int>& PhysicsSpace::AwakeBodies() const { return m->Awake; }
unsigned long PhysicsSpace::Revision() const { return m->Revision; }

void PhysicsSpace::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (collide) {
    m->Matrix[size_t(a)] |= 1u << b;
    m->Matrix[size_t(b)] |= 1u << a;
  } else {
    m->Matrix[size_t(a)] &= ~(1u << b);
    m->Matrix[size_t(b)] &= ~(1u << a);
  }
  // Resting bodies must notice a pair that now collides or no longer does.
  for (auto& [id, body] : m->Bodies)
    if (body->Type == BodyType::DYNAMIC) body->Object->activate(true);
  m->TriggersStale = true;
  ++m->Revision;
  m->Disturbed = true;
}

bool PhysicsSpace::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return m->Collides(a, b);
}

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
  std::function<bool(btBroadphaseProxy*)> Accept;
  btVector3 From, To;
  bool All = false;
  std::vector<SpaceHit>* Hits = nullptr;
  SpaceHit Closest;
  float Length = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Body* b = BodyOf(r.m_collisionObject);
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    SpaceHit h;
    h.User = b ? b->UserAt(child) : nullptr;
    h.Body = b ? b->Id : -1;
    h.Point = FromBt(From.lerp(To, r.m_hitFraction));
    h.Normal = FromBt(n).Normalized();
    h.Distance = float(r.m_hitFraction) * Length;
    m_collisionObject = r.m_collisionObject;
    if (All) {
      Hits->push_back(h);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    Closest = h;
    return r.m_hitFraction;
  }
};

}  // namespace

bool PhysicsSpace::Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                           SpaceHit& out) const {
  Vec3 dir = direction.Normalized();
  if (dir.SqrLength() < 0.5f || !(maxDistance > 0)) return false;
  float len = std::min(maxDistance, kMaxRay);
  RayCallback cb;
  cb.Accept = [&](btBroadphaseProxy* p) { return m->PassesQuery(p, filter); };
  cb.From = ToBt(origin);
  cb.To = ToBt(origin + dir * len);
  cb.Length = len;
  m->World.rayTest(cb.From, cb.To, cb);
  if (!cb.hasHit()) return false;
  out = cb.Closest;
  return true;
}

std::vector<SpaceHit> PhysicsSpace::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                               const QueryFilter& filter) const {
  std::vector<SpaceHit> hits;
  Vec3 dir = direction.Normalized();
  if (dir.SqrLength() < 0.5f || !(maxDistance > 0)) return hits;
  float len = std::min(maxDistance, kMaxRay);
  RayCallback cb;
  cb.Accept = [&](btBroadphaseProxy* p) { return m->PassesQuery(p, filter); };
  cb.From = ToBt(origin);
  cb.To = ToBt(origin + dir * len);
  cb.Length = len;
  cb.All = true;
  cb.Hits = &hits;
  m->World.rayTest(cb.From, cb.To, cb);
  std::sort(hits.begin(), hits.end(), [](const SpaceHit& a, const SpaceHit& b) { return a.Distance < b.Distance; });
  return hits;
}

namespace {

// Collects what touches one probe object (a query shape or a trigger body).
struct ContactCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* Self = nullptr;
  std::function<bool(btBroadphaseProxy*)> Accept;
  std::function<void(Body* other, int otherChild, int selfChild, const btManifoldPoint& cp, bool selfIsA)> OnContact;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (static_cast<btCollisionObject*>(proxy->m_clientObject) == Self) return false;
    return Accept(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    bool selfIsA = w0->getCollisionObject() == Self;
    const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
    OnContact(BodyOf(other), selfIsA ? index1 : index0, selfIsA ? index0 : index1, cp, selfIsA);
    return 0;
  }
};

}  // namespace

std::vector<void*> PhysicsSpace::OverlapSphere(Vec3 center, float radius, const QueryFilter& filter) const {
  std::vector<void*> out;
  if (!(radius > 0)) return out;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(MakeTransform(center, Quat::Identity()));
  ContactCallback cb;
  cb.Self = &probe;
  cb.Accept = [&](btBroadphaseProxy* p) { return m->PassesQuery(p, filter); };
  std::set<void*> seen;
  cb.OnContact = [&](Body* other, int child, int, const btManifoldPoint& cp, bool) {
    if (!other || cp.getDistance() > 0) return;
    void* u = other->UserAt(child);
    if (seen.insert(u).second) out.push_back(u);
  };
  m->World.contactTest(&probe, cb);
  return out;
}

namespace {

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  std::function<bool(btBroadphaseProxy*)> Accept;
  btVector3 Dir;
  SweepHit Hit;
  bool Found = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface that does not face the motion does not stop it (sliding along, moving away).
    if (n.dot(Dir) > -1e-4f) return m_closestHitFraction;
    Body* b = BodyOf(r.m_hitCollisionObject);
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    m_closestHitFraction = r.m_hitFraction;
    Hit.User = b ? b->UserAt(child) : nullptr;
    Hit.Body = b ? b->Id : -1;
    Hit.Normal = FromBt(n).Normalized();
    Hit.Point = FromBt(r.m_hitPointLocal);
    Hit.Fraction = float(r.m_hitFraction);
    Found = true;
    return r.m_hitFraction;
  }
};

}  // namespace

bool PhysicsSpace::SweepCapsule(Vec3 from, Vec3 to, float radius, float height, int layer, int ignoreBody,
                                SweepHit& out) const {
  Vec3 d = to - from;
  if (d.SqrLength() < 1e-12f) return false;
  btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.0f));
  SweepCallback cb;
  cb.Accept = [&](btBroadphaseProxy* p) { return m->PassesSolid(p, layer, ignoreBody); };
  cb.Dir = ToBt(d.Normalized());
  m->World.convexSweepTest(&capsule, MakeTransform(from, Quat::Identity()), MakeTransform(to, Quat::Identity()), cb);
  if (!cb.Found) return false;
  out = cb.Hit;
  return true;
}

Vec3 PhysicsSpace::CapsuleDepenetration(Vec3 center, float radius, float height, int layer, int ignoreBody) const {
  btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.0f));
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  Vec3 total{};
  for (int pass = 0; pass < 4; ++pass) {
    probe.setWorldTransform(MakeTransform(center + total, Quat::Identity()));
    ContactCallback cb;
    cb.Self = &probe;
    cb.Accept = [&](btBroadphaseProxy* p) { return m->PassesSolid(p, layer, ignoreBody); };
    float deepest = 0;
    Vec3 push{};
    cb.OnContact = [&](Body*, int, int, const btManifoldPoint& cp, bool selfIsA) {
      float depth = -float(cp.getDistance());
      if (depth <= deepest) return;
      deepest = depth;
      // The normal on B points from B toward A.
      Vec3 n = FromBt(cp.m_normalWorldOnB);
      push = (selfIsA ? n : -n) * depth;
    };
    m->World.contactTest(&probe, cb);
    if (deepest < 1e-5f) break;
    total += push;
  }
  return total;
}

void PhysicsSpace::ForgetTriggerOverlaps() { m->TriggersStale = true; }

void PhysicsSpace::CollectTriggerOverlaps(std::vector<std::pair<void*, void*>>& out) const {
  out.clear();
  std::set<std::pair<void*, void*>> seen;
  std::set<int> changed(m->ChangedBodies.begin(), m->ChangedBodies.end());
  // The changed bodies with their bounds where they are now (the broadphase may still hold the
  // start of the last step).
  struct Bounds {
    Body* Of;
    btVector3 Low, High;
  };
  std::vector<Bounds> moved;
  for (int id : changed)
    if (Body* b = m->Find(id)) {
      Bounds& e = moved.emplace_back(Bounds{b, {}, {}});
      b->Object->getCollisionShape()->getAabb(b->Object->getWorldTransform(), e.Low, e.High);
    }
  for (int id : m->Triggers) {
    Body* self = m->Find(id);
    if (!self) continue;
    std::vector<Impl::TriggerPair>& pairs = m->TriggerPairs[id];
    bool whole = m->TriggersStale || self->Changed;
    if (whole) {
      pairs.clear();
    } else {
      // Pairs with bodies that changed or are gone are worked out again below.
      std::erase_if(pairs, [&](const Impl::TriggerPair& p) { return changed.count(p.Other) || !m->Find(p.Other); });
    }
    // Bullet's closest-point test of a compound against a compound reports nothing, so each
    // part of the trigger is tested on its own, as a plain shape.
    for (int child = 0; child < self->Compound->getNumChildShapes(); ++child) {
      btCollisionObject probe;
      probe.setCollisionShape(self->Compound->getChildShape(child));
      probe.setWorldTransform(self->Object->getWorldTransform() * self->Compound->getChildTransform(child));
      ContactCallback cb;
      cb.Self = &probe;
      cb.Accept = [&](btBroadphaseProxy* p) {
        Body* o = BodyOf(static_cast<btCollisionObject*>(p->m_clientObject));
        return o && o != self && m->Collides(self->QueryLayer(), o->QueryLayer());
      };
      std::set<std::pair<void*, void*>> found;
      cb.OnContact = [&](Body* other, int otherChild, int, const btManifoldPoint& cp, bool) {
        if (!other || cp.getDistance() > 0) return;
        void* a = self->UserAt(child);
        void* b = other->UserAt(otherChild);
        if (a == b) return;
        auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        if (found.insert(key).second) pairs.push_back({key.first, key.second, other->Id});
      };
      if (whole) {
        m->World.contactTest(&probe, cb);
      } else {
        btVector3 low, high;
        probe.getCollisionShape()->getAabb(probe.getWorldTransform(), low, high);
        for (const Bounds& e : moved) {
          Body* other = e.Of;
          if (other == self || !TestAabbAgainstAabb2(low, high, e.Low, e.High)) continue;
          if (!m->Collides(self->QueryLayer(), other->QueryLayer())) continue;
          m->World.contactPairTest(&probe, other->Object.get(), cb);
        }
      }
    }
    for (const Impl::TriggerPair& p : pairs) {
      auto key = std::make_pair(p.A, p.B);
      if (seen.insert(key).second) out.push_back(key);
    }
  }
  for (int id : m->ChangedBodies)
    if (Body* b = m->Find(id)) b->Changed = false;
  m->ChangedBodies.clear();
  m->TriggersStale = false;
}

}  // namespace tw
