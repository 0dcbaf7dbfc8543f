/*
 * Keeps a hierarchy of transforms whose world poses are computed lazily, along with the component
 * and game object state that hangs on it. A changed local value marks the subtree stale, queues
 * pose watchers and wakes components resting until a move; a later read recomputes the world pose
 * from the parent's. Active flags spread down the same hierarchy and are settled before the scene
 * hears of them.
 */
#include "engine/runtime/GameObject.h"

#include <algorithm>

#include "engine/runtime/ChangeQueue.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scene.h"

namespace tw {

// ---- Transform ----

void Transform::UpdateFromParent() const {
  // The same arithmetic as walking the chain on every read, done once per change.
  if (m_Parent->m_WorldDirty) m_Parent->UpdateWorld();
  const Transform& p = *m_Parent;
  // Scale, then rotate, then translate: under an unrotated parent at x = 10 with scale 2, local x
  // = 1 lands at world x = 12.
  m_WorldPosition = p.m_WorldPosition + p.m_WorldRotation * Scale(p.m_WorldScale, m_LocalPosition);
  m_WorldRotation = (p.m_WorldRotation * m_LocalRotation).Normalized();
  m_WorldScale = Scale(p.m_WorldScale, m_LocalScale);
  m_WorldDirty = false;
}

// The global version rises once per change, however large the subtree; each transform's own
// version rises in Invalidate.
void Transform::Changed() {
  ++s_GlobalVersion;
  Invalidate();
}

void Transform::Invalidate() {
  // Stale and unseen: so is everything below, and its watchers are still queued.
  if (m_WorldDirty && !m_Seen) return;
  m_WorldDirty = true;
  // Further changes now stop at the early return until this pose is recomputed or marked seen.
  m_Seen = false;
  ++m_Version;
  // The two counts spare a scan of the owner's components when none of them is listening.
  if (m_PoseWatchers > 0) m_Owner->QueuePoseWatchers();
  if (m_MoveWakers > 0) m_Owner->WakeMovedComponents();
  for (Transform* c : m_Children) c->Invalidate();
}

void Transform::SetLocalPosition(Vec3 p) {
  if (p == m_LocalPosition) return;
  m_LocalPosition = p;
  Changed();
}

void Transform::SetLocalRotation(Quat q) {
  // Normalized before the comparison because the stored value is; otherwise a rescaled copy of the
  // same rotation would count as a change.
  q = q.Normalized();
  if (q == m_LocalRotation) return;
  m_LocalRotation = q;
  Changed();
}

void Transform::SetLocalScale(Vec3 s) {
  if (s == m_LocalScale) return;
  m_LocalScale = s;
  Changed();
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p); }

// World rotation is parent times local, so the local one is the parent's inverse times q.
void Transform::SetRotation(Quat q) {
  if (m_Parent)
    SetLocalRotation(m_Parent->Rotation().Inverse() * q);
  else
    SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  // One change for both, so the subtree and its watchers hear of it once.
  Vec3 lp = m_Parent ? m_Parent->InverseTransformPoint(p) : p;
  Quat lq = (m_Parent ? m_Parent->Rotation().Inverse() * q : q).Normalized();
  if (lp == m_LocalPosition && lq == m_LocalRotation) return;
  m_LocalPosition = lp;
  m_LocalRotation = lq;
  Changed();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  if (m_WorldDirty) UpdateWorld();
  return m_WorldPosition + m_WorldRotation * Scale(m_WorldScale, local);
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  if (m_WorldDirty) UpdateWorld();
  Vec3 d = m_WorldRotation.Inverse() * (world - m_WorldPosition);
  Vec3 s = m_WorldScale;
  // An axis scaled to almost nothing cannot be inverted, so its coordinate becomes 0 instead of
  // infinity.
  auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; };
  return {d.x * inv(s.x), d.y * inv(s.y), d.z * inv(s.z)};
}

// Multiplying on the left turns about world axes, on the right about the transform's own axes.
void Transform::Rotate(Vec3 e, bool worldSpace) {
  Quat r = Quat::Euler(e);
  if (worldSpace)
    SetRotation(r * Rotation());
  else
    SetLocalRotation(m_LocalRotation * r);
}

// Turns in place: the position is not touched.
void Transform::RotateAround(Vec3 axisWorld, float degrees) {
  SetRotation(Quat::AngleAxis(degrees, axisWorld) * Rotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - Position();
  // A target within about 0.00001 units gives no usable direction, so the rotation is kept.
  if (d.SqrLength() < 1e-10f) return;
  SetRotation(Quat::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_Parent || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read before relinking, while it still follows from the old parent.
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  if (m_Parent) {
    auto& sib = m_Parent->m_Children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  m_Parent = parent;
  if (parent) parent->m_Children.push_back(this);
  // Otherwise the local values stay as they are and the object moves into the new parent's frame.
  if (worldPositionStays) {
    m_LocalPosition = parent ? parent->InverseTransformPoint(wp) : wp;
    m_LocalRotation = (parent ? parent->Rotation().Inverse() * wr : wr).Normalized();
    Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    // World scale 6 under a parent of scale 2 becomes local 3; a parent axis near zero leaves the
    // world value undivided.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
    m_LocalScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  Changed();
  // Needs the new link in place, since the new parent may differ in being active.
  m_Owner->RefreshActiveInHierarchy();
}

int Transform::SiblingIndex() const {
  if (!m_Parent) return 0;
  auto& s = m_Parent->m_Children;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

// "arm/hand" looks for a child "arm", then for "hand" below it. The first living match is taken
// for each part, with no return to a sibling of the same name if a later part fails.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Transform* next = nullptr;
    for (Transform* c : cur->m_Children)
      if (c->m_Owner->Name == part && !c->m_Owner->IsDestroying()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->m_Parent) t = t->m_Parent;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->m_Parent)
    if (t == other) return true;
  return false;
}

// ---- Component ----

Component::~Component() {
  if (m_Watch) m_Watch->Unwatch(this);
  StopRestingUntilMoved();
}

void Component::SetUpdating(bool updating) {
  // Comes before the equality test, so even a call that changes nothing else cancels a rest.
  StopRestingUntilMoved();
  if (m_Updating == updating) return;
  m_Updating = updating;
  if (Scene* scene = GetScene()) scene->OnUpdatingChanged(this);
}

void Component::RestUntilMoved() {
  // Must precede setting the rest flag, because SetUpdating clears it.
  SetUpdating(false);
  if (!m_GameObject || IsDestroying()) return;
  m_RestsUntilMoved = true;
  Transform& t = m_GameObject->GetTransform();
  ++t.m_MoveWakers;
  // A stale pose nobody looked at passes no further change on: the next one has to reach it.
  t.MarkSeen();
}

// The flag pairs each decrement with one increment, so repeated calls cannot unbalance the
// transform's count.
void Component::StopRestingUntilMoved() {
  if (!m_RestsUntilMoved) return;
  m_RestsUntilMoved = false;
  if (m_GameObject) --m_GameObject->GetTransform().m_MoveWakers;
}

void Component::MarkChanged() {
  if (m_Watch) m_Watch->Push(this, true);
}

Scene* Component::GetScene() const { return m_GameObject ? m_GameObject->GetScene() : nullptr; }

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && m_GameObject && m_GameObject->ActiveInHierarchy() && !IsDestroying();
}

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  // Set before the scene is told, so whatever it calls sees the new state.
  m_Enabled = enabled;
  if (m_GameObject && m_GameObject->GetScene()) m_GameObject->GetScene()->OnEnabledChanged(this);
}

// The component is passed as the routine's owner, which is how StopAllRoutines finds it.
RoutineHandle Component::StartRoutine(Routine routine) {
  return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Get().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Get().StopAll(this); }

// ---- GameObject ----

GameObject::GameObject(Scene* scene, std::string name) : Name(std::move(name)), m_Scene(scene), m_Transform(this) {}

GameObject::~GameObject() = default;

// The object takes ownership and the returned pointer is only borrowed. The back pointer and the
// list entry are in place before the scene is told.
Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->m_GameObject = this;
  m_Components.push_back(std::move(c));
  if (m_Scene) m_Scene->OnComponentAdded(raw);
  return raw;
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  // Settle the flags of the whole subtree first, so that OnEnable/OnDisable handlers see a
  // consistent hierarchy, then tell the scene.
  std::vector<std::pair<GameObject*, bool>> changed;
  CollectActiveChanges(changed);
  if (m_Scene)
    for (auto& [o, was] : changed) m_Scene->OnActiveChanged(o, was);
}

void GameObject::CollectActiveChanges(std::vector<std::pair<GameObject*, bool>>& changed) {
  Transform* p = m_Transform.Parent();
  bool now = m_ActiveSelf && (!p || p->GetGameObject()->ActiveInHierarchy());
  // An unchanged flag ends the walk, since the descendants' flags depend on it: a child switched
  // off itself stays off when its parent turns on.
  if (now == m_ActiveInHierarchy) return;
  changed.emplace_back(this, m_ActiveInHierarchy);
  // Must be stored before the recursion, because the children read it through their parent.
  m_ActiveInHierarchy = now;
  for (Transform* c : m_Transform.Children()) c->GetGameObject()->CollectActiveChanges(changed);
}

void GameObject::QueuePoseWatchers() {
  for (auto& c : m_Components)
    if (c->m_WatchPose && c->m_Watch) c->m_Watch->Push(c.get());
}

void GameObject::WakeMovedComponents() {
  // SetUpdating also ends the rest, so a component wakes once and must ask again to rest.
  for (auto& c : m_Components)
    if (c->m_RestsUntilMoved) c->SetUpdating(true);
}

void GameObject::SetLayerRecursively(int layer) {
  Layer = layer;
  for (Transform* c : m_Transform.Children()) c->GetGameObject()->SetLayerRecursively(layer);
}

GameObject* GameObject::FindChild(const std::string& path) const {
  Transform* t = m_Transform.Find(path);
  return t ? t->GetGameObject() : nullptr;
}

}  // namespace tw
