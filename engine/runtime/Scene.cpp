/*
 * Takes components through waking, enabling, starting, the update phases and destruction, and
 * frees the objects behind them. A new component is numbered, then woken at once or queued until
 * the outermost batch closes; enabling queues it for Start, and the update phases skip it until
 * that has run. The wake and start queues are moved out before they are walked, and the update
 * list is walked by index, because callbacks may add or remove entries meanwhile. Destroy marks
 * and queues; FlushDestroyed later runs the callbacks and releases the memory.
 */
#include "engine/runtime/Scene.h"

#include <algorithm>

#include "engine/runtime/ExecutionOrder.h"
#include "engine/runtime/Routine.h"

namespace tw {

// Lower order first, then creation: (order 0, sequence 7) comes before (0, 9) but after (-10, 12).
bool Scene::ByOrder(const Component* a, const Component* b) {
  return a->m_Order != b->m_Order ? a->m_Order < b->m_Order : a->m_Sequence < b->m_Sequence;
}

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

Scene::~Scene() {
  m_TearingDown = true;
  // Roots first; DestroyNow takes each subtree with it.
  while (!m_Objects.empty()) {
    // The last object may be a child, so climb to its root before destroying.
    GameObject* root = m_Objects.back().get();
    while (root->GetTransform().Parent()) root = root->GetTransform().Parent()->GetGameObject();
    DestroyNow(root);
  }
}

GameObject* Scene::CreateObject(const std::string& name, Transform* parent) {
  m_Objects.push_back(std::make_unique<GameObject>(this, name));
  GameObject* o = m_Objects.back().get();
  if (parent) {
    o->GetTransform().SetParent(parent, false);
  }
  return o;
}

void Scene::OnComponentAdded(Component* c) {
  c->m_Sequence = m_NextSequence++;
  // typeid on the object gives its most derived type, so this must run after construction; from a
  // base constructor it would look up the base's order.
  c->m_Order = ExecutionOrder::Get(std::type_index(typeid(*c)));
  if (m_BatchDepth > 0) {
    m_PendingWake.push_back(c);
    return;
  }
  if (!c->GetGameObject()->ActiveInHierarchy()) return;  // wakes when its object activates
  Wake(c);
  // Awake may have disabled, deactivated or destroyed the component, so everything is checked
  // again.
  if (c->Enabled() && c->GetGameObject()->ActiveInHierarchy() && !c->IsDestroying()) Activate(c);
}

void Scene::EndBatch() {
  // Inner closes only lower the depth, and a close without a begin is ignored. The depth is
  // already 0 when the callbacks run, so components they add wake at once.
  if (m_BatchDepth == 0 || --m_BatchDepth > 0) return;
  while (!m_PendingWake.empty()) {
    auto pending = std::move(m_PendingWake);
    m_PendingWake.clear();
    std::stable_sort(pending.begin(), pending.end(), ByOrder);
    for (Component* c : pending) {
      // Inactive ones are not lost: OnActiveChanged wakes them when their object activates.
      if (c->IsDestroying() || !c->GetGameObject()->ActiveInHierarchy()) continue;
      Wake(c);
      if (c->Enabled() && c->GetGameObject()->ActiveInHierarchy() && !c->IsDestroying()) Activate(c);
    }
  }
}

// Runs once per component. The flag is set before the callbacks so that re-entry cannot wake it
// twice, and InternalAwake comes first so that a singleton's Instance is set in its own Awake.
void Scene::Wake(Component* c) {
  if (c->m_Awoken) return;
  c->m_Awoken = true;
  if (c->m_Updating) JoinUpdatables(c);
  c->InternalAwake();
  c->Awake();
}

// m_EnabledCalled pairs each OnEnable with one OnDisable. A component switched off and on before
// its Start is queued twice; RunStarts skips the second entry by m_Started.
void Scene::Activate(Component* c) {
  if (c->m_EnabledCalled || c->IsDestroying()) return;
  c->m_EnabledCalled = true;
  if (!c->m_Started) m_PendingStart.push_back(c);
  c->OnEnable();
}

void Scene::Deactivate(Component* c) {
  if (!c->m_EnabledCalled) return;
  c->m_EnabledCalled = false;
  c->OnDisable();
}

void Scene::JoinUpdatables(Component* c) {
  // A component with a slot or already queued is refused, which keeps duplicates out of the list.
  if (!c->m_Awoken || !c->WantsUpdates() || c->IsDestroying() || c->m_UpdateSlot >= 0 || c->m_UpdateQueued) return;
  c->m_UpdateQueued = true;
  m_NewUpdatables.push_back(c);
}

void Scene::LeaveUpdatables(Component* c) {
  if (int32_t slot = c->m_UpdateSlot; slot >= 0) {
    // The slot is nulled, not erased, so a pass that is walking the list by index does not skip
    // its neighbours.
    if (size_t(slot) < m_Updatables.size() && m_Updatables[size_t(slot)] == c) m_Updatables[size_t(slot)] = nullptr;
    c->m_UpdateSlot = -1;
    m_UpdatablesDirty = true;
  }
  if (c->m_UpdateQueued) {
    std::erase(m_NewUpdatables, c);
    c->m_UpdateQueued = false;
  }
}

void Scene::OnUpdatingChanged(Component* c) {
  if (c->m_Updating)
    JoinUpdatables(c);
  else
    LeaveUpdatables(c);
}

void Scene::MergeUpdatables() {
  if (m_NewUpdatables.empty() && !m_UpdatablesDirty) return;
  // The nulls must go before the merge, since ByOrder dereferences what it compares.
  std::erase(m_Updatables, nullptr);
  // The list stays sorted: the joiners are sorted and merged in, each in its place by order and
  // creation, however often it left and came back.
  size_t kept = m_Updatables.size();
  std::sort(m_NewUpdatables.begin(), m_NewUpdatables.end(), ByOrder);
  for (Component* c : m_NewUpdatables) {
    c->m_UpdateQueued = false;
    m_Updatables.push_back(c);
  }
  m_NewUpdatables.clear();
  // With orders -5, 0, 10 kept and a younger joiner of order 0, the result is -5, 0, 0, 10 with
  // the joiner third.
  std::inplace_merge(m_Updatables.begin(), m_Updatables.begin() + std::ptrdiff_t(kept), m_Updatables.end(), ByOrder);
  // Compacting and merging shift positions, so the slots are written anew; LeaveUpdatables relies
  // on them.
  for (size_t i = 0; i < m_Updatables.size(); ++i) m_Updatables[i]->m_UpdateSlot = int32_t(i);
  m_UpdatablesDirty = false;
}

void Scene::OnActiveChanged(GameObject* object, bool /*wasActive*/) {
  // An object marked for destruction is not woken any more, but it may still go inactive.
  if (object->IsDestroying() && object->ActiveInHierarchy()) return;
  // A copy: callbacks may add components.
  std::vector<Component*> comps;
  for (auto& c : object->Components()) comps.push_back(c.get());
  if (object->ActiveInHierarchy()) {
    if (m_BatchDepth > 0) {
      // A component may already be queued from OnComponentAdded; the second entry does nothing,
      // because Wake and Activate check their flags.
      for (Component* c : comps)
        if (!c->m_Awoken) m_PendingWake.push_back(c);
      // Already woken components re-enable at once; new ones wait for the batch.
      for (Component* c : comps)
        if (c->m_Awoken && c->Enabled() && object->ActiveInHierarchy()) Activate(c);
      return;
    }
    for (Component* c : comps) {
      if (c->IsDestroying() || !object->ActiveInHierarchy()) continue;
      Wake(c);
      if (c->Enabled() && object->ActiveInHierarchy()) Activate(c);
    }
  } else {
    for (Component* c : comps) {
      Deactivate(c);
      // Deactivating an object stops its routines (disabling one component does not).
      RoutineScheduler::Get().StopAll(c);
    }
  }
}

void Scene::OnEnabledChanged(Component* c) {
  // On an inactive object the change needs no callback now; OnActiveChanged reads Enabled later.
  if (!c->GetGameObject()->ActiveInHierarchy() || c->IsDestroying()) return;
  if (c->Enabled()) {
    if (!c->m_Awoken) {
      if (m_BatchDepth > 0) return;  // the batch will wake and enable it
      Wake(c);
    }
    Activate(c);
  } else {
    Deactivate(c);
  }
}

void Scene::RunStarts() {
  // Repeats until no Start queues another, so components created and enabled in a Start are
  // started in the same call.
  while (!m_PendingStart.empty()) {
    auto pending = std::move(m_PendingStart);
    m_PendingStart.clear();
    std::stable_sort(pending.begin(), pending.end(), ByOrder);
    for (Component* c : pending) {
      // One that was disabled before its Start is dropped here and queued again by Activate when
      // it is next enabled.
      if (c->m_Started || c->IsDestroying() || !c->m_EnabledCalled) continue;
      c->m_Started = true;
      c->Start();
    }
  }
}

// Joiners are merged just once, before the walk, so a component that joins during a phase is first
// considered in the next one. A component made in Update is still passed over in LateUpdate until
// RunStarts has started it.
template <class F>
void Scene::ForUpdatables(F&& f) {
  MergeUpdatables();
  for (size_t i = 0; i < m_Updatables.size(); ++i) {
    Component* c = m_Updatables[i];
    if (!c || !c->m_Started || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
    f(c);
  }
}

void Scene::RunUpdate() {
  ForUpdatables([](Component* c) { c->Update(); });
}

void Scene::RunFixedUpdate() {
  ForUpdatables([](Component* c) { c->FixedUpdate(); });
}

void Scene::RunLateUpdate() {
  ForUpdatables([](Component* c) { c->LateUpdate(); });
}

// The whole subtree is marked at once, which hides it from Find and the update phases, while the
// memory stays valid until the flush. Just the top object is queued.
void Scene::Destroy(GameObject* object) {
  if (!object || object->IsDestroying()) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->m_Destroying = true;
    for (auto& c : o->Components()) c->m_Destroying = true;
  }
  m_ToDestroy.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->IsDestroying()) return;
  component->m_Destroying = true;
  m_ComponentsToDestroy.push_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object) return;
  Destroy(object);
  // Destroy may have queued the object now or in an earlier call; the entry must go before the
  // object is freed.
  std::erase(m_ToDestroy, object);
  DestroyNow(object);
}

// Parents come before their children: A with children B (holding C) and D gives A, B, C, D.
// DestroyNow walks this backwards for the callbacks.
void Scene::CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (Transform* c : o->GetTransform().Children()) CollectSubtree(c->GetGameObject(), out);
}

void Scene::ForgetComponent(Component* c) {
  LeaveUpdatables(c);
  std::erase(m_PendingStart, c);
  std::erase(m_PendingWake, c);
  m_UpdatablesDirty = true;
}

// OnDisable comes before OnDestroy, and OnDestroy runs only if the component ever woke.
// InternalDestroy follows it, so a singleton's Instance is still set during its own OnDestroy.
void Scene::RetireComponent(Component* c) {
  c->m_Destroying = true;
  c->StopRestingUntilMoved();
  Deactivate(c);
  RoutineScheduler::Get().StopAll(c);
  if (c->m_Awoken) {
    c->OnDestroy();
    c->InternalDestroy();
  }
  ForgetComponent(c);
}

void Scene::DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    // Marked again here because the scene's destructor comes straight to this method without
    // Destroy.
    o->m_Destroying = true;
    for (auto& c : o->Components()) c->m_Destroying = true;
  }
  // Children before parents, so a parent's OnDestroy still finds its own state intact.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    std::vector<Component*> comps;
    for (auto& c : (*it)->Components()) comps.push_back(c.get());
    for (Component* c : comps) RetireComponent(c);
  }
  // The parent outlives this object, so its child list must let go of the pointer first.
  if (Transform* p = object->GetTransform().Parent()) {
    auto& sib = p->m_Children;
    sib.erase(std::remove(sib.begin(), sib.end(), &object->GetTransform()), sib.end());
    object->GetTransform().m_Parent = nullptr;
  }
  for (GameObject* o : subtree) {
    std::erase(m_ToDestroy, o);
    auto it = std::find_if(m_Objects.begin(), m_Objects.end(), [o](auto& u) { return u.get() == o; });
    if (it != m_Objects.end()) {
      // Ownership leaves the list before the destructor runs. The child list is emptied because
      // the children are freed on their own turns in this loop.
      std::unique_ptr<GameObject> dead = std::move(*it);
      m_Objects.erase(it);
      dead->GetTransform().m_Children.clear();
      dead.reset();
    }
  }
}

void Scene::FlushDestroyed() {
  // Loops because an OnDestroy may queue more. Components go before objects, so one whose object
  // also dies is left to DestroyNow and retired there.
  while (!m_ComponentsToDestroy.empty()) {
    auto list = std::move(m_ComponentsToDestroy);
    m_ComponentsToDestroy.clear();
    for (Component* c : list) {
      GameObject* o = c->GetGameObject();
      if (o->IsDestroying()) continue;  // goes with its object
      RetireComponent(c);
      auto& comps = o->m_Components;
      comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& u) { return u.get() == c; }), comps.end());
    }
  }
  while (!m_ToDestroy.empty()) {
    GameObject* o = m_ToDestroy.front();
    // DestroyNow takes the object out of m_ToDestroy itself, which is what moves this loop on.
    DestroyNow(o);
  }
}

GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : m_Objects)
    if (o->Name == name && o->ActiveInHierarchy() && !o->IsDestroying()) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (auto& o : m_Objects)
    if (o->Tag == tag && o->ActiveInHierarchy() && !o->IsDestroying()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : m_Objects)
    if (!o->GetTransform().Parent() && !o->IsDestroying()) out.push_back(o.get());
  return out;
}

void Scene::MoveRootTo(GameObject* root, Scene& other) {
  if (root->GetTransform().Parent()) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* o : subtree) {
    auto it = std::find_if(m_Objects.begin(), m_Objects.end(), [o](auto& u) { return u.get() == o; });
    if (it == m_Objects.end()) continue;
    std::unique_ptr<GameObject> moved = std::move(*it);
    m_Objects.erase(it);
    moved->m_Scene = &other;
    for (auto& c : moved->Components()) {
      Component* raw = c.get();
      // Clears the slot and queue flag of the old scene, without which JoinUpdatables in the new
      // one would refuse the component. No lifecycle callbacks run; order and sequence are kept.
      ForgetComponent(raw);
      if (raw->m_Updating) other.JoinUpdatables(raw);
      // Enabled but not yet started: the new scene now owes it its Start.
      if (raw->m_EnabledCalled && !raw->m_Started) other.m_PendingStart.push_back(raw);
    }
    other.m_Objects.push_back(std::move(moved));
  }
}

}  // namespace tw
