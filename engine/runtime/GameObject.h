#pragma once
// Scene objects: a GameObject has a name, an active flag, a layer, a tag and a Transform, and
// carries Components. Components get lifecycle calls (Awake, OnEnable, Start, Update, LateUpdate,
// FixedUpdate, OnDisable, OnDestroy) from the Scene, in the start order of ExecutionOrder.h.
//
// A component with nothing to do per frame leaves the scene's Update/FixedUpdate/LateUpdate lists
// (SetUpdating, RestUntilMoved) and costs them nothing until it rejoins, in its old place.
//
// A Transform keeps its world pose, worked out from its parent's when first asked for after a
// change, and a change counter (Version) that moves with every change of its world pose, its own
// or an ancestor's. Systems that mirror components watch them on a ChangeQueue (ChangeQueue.h).
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"

namespace tw {

class GameObject;
class Component;
class Scene;
class Collider;
class Routine;
struct RoutineHandle;
class ChangeQueue;

class Transform {
 public:
  explicit Transform(GameObject* owner) : m_Owner(owner) {}

  GameObject* GetGameObject() const { return m_Owner; }

  Vec3 LocalPosition() const { return m_LocalPosition; }
  Quat LocalRotation() const { return m_LocalRotation; }
  Vec3 LocalScale() const { return m_LocalScale; }
  // Setting what a value already is changes nothing (no version, no watcher hears of it).
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  Vec3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 Position() const {
    if (!m_Parent) return m_LocalPosition;
    if (m_WorldDirty) UpdateFromParent();
    return m_WorldPosition;
  }
  Quat Rotation() const {
    if (!m_Parent) return m_LocalRotation;
    if (m_WorldDirty) UpdateFromParent();
    return m_WorldRotation;
  }
  Vec3 LossyScale() const {
    if (!m_Parent) return m_LocalScale;
    if (m_WorldDirty) UpdateFromParent();
    return m_WorldScale;
  }
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

  // Rotates by Euler angles (degrees), in local space by default or in world space.
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void RotateAround(Vec3 axisWorld, float degrees);  // about the object's own position
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

  Transform* Parent() const { return m_Parent; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return int(m_Children.size()); }
  Transform* GetChild(int i) const { return m_Children.at(size_t(i)); }
  const std::vector<Transform*>& Children() const { return m_Children; }
  int SiblingIndex() const;
  // Finds a descendant by a "/"-separated path of names ("Head/Camera").
  Transform* Find(const std::string& path) const;
  Transform* Root();
  bool IsChildOf(const Transform* other) const;

  // Moves on every change of this transform's world pose (its own values or an ancestor's):
  // "did this move since I last looked" is a comparison with the number seen then.
  unsigned long Version() const {
    MarkSeen();
    return m_Version;
  }
  // Moves on every change of any transform: while it stays put, no Version() moved either.
  static unsigned long GlobalVersion() { return s_GlobalVersion; }

 private:
  friend class Scene;
  friend class ChangeQueue;
  friend class Component;
  // The local values changed: this world pose and every descendant's are stale.
  void Changed();
  void Invalidate();
  void UpdateWorld() const {
    if (m_Parent) return UpdateFromParent();
    m_WorldPosition = m_LocalPosition;
    m_WorldRotation = m_LocalRotation;
    m_WorldScale = m_LocalScale;
    m_WorldDirty = false;
  }
  void UpdateFromParent() const;
  // Someone looked at this version (read it, or drained a watcher of this object): the next
  // change has to reach it again, and so the chain above it.
  void MarkSeen() const {
    for (const Transform* t = this; t && !t->m_Seen; t = t->m_Parent) t->m_Seen = true;
  }
  static inline unsigned long s_GlobalVersion = 1;

  GameObject* m_Owner;
  Transform* m_Parent = nullptr;
  std::vector<Transform*> m_Children;
  Vec3 m_LocalPosition{};
  Quat m_LocalRotation{};
  Vec3 m_LocalScale{1, 1, 1};
  unsigned long m_Version = 1;
  int m_PoseWatchers = 0;  // components of this object that watch its pose
  int m_MoveWakers = 0;    // components of this object resting until it moves
  mutable bool m_WorldDirty = true;
  // False from a change (and at first) until its version is read or a watcher of it drained, and
  // then along the chain above it. A stale subtree that nobody looked at since it went stale has
  // nothing a further change could tell: a skeleton turning a dozen bones a frame walks each
  // subtree once, not once per bone above it.
  mutable bool m_Seen = false;
  mutable Vec3 m_WorldPosition{};
  mutable Quat m_WorldRotation{};
  mutable Vec3 m_WorldScale{1, 1, 1};
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* GetGameObject() const { return m_GameObject; }
  Transform& GetTransform() const;
  Scene* GetScene() const;

  bool Enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return m_Started; }
  // Rises with every component added to a scene: the order in which a search of it finds them.
  long CreationOrder() const { return m_Sequence; }

  // Routines belong to their component: they stop when it is disabled, pooled or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

  // Queues it on the queue that watches it, if any (its Watched fields call this).
  void MarkChanged();

  // Per-frame calls. A component with nothing to do per frame leaves the Update, FixedUpdate and
  // LateUpdate lists (false) and costs them nothing until it rejoins (true), in its old place in
  // the start order. Leaving takes effect at once, during a phase too: it is skipped for the rest
  // of that phase. Rejoining takes effect from the next phase on. The choice outlives disabling
  // and pooling: only the component changes it.
  void SetUpdating(bool updating);
  // Leaves the lists until told otherwise or until its object's world pose next changes (its own
  // Transform's or an ancestor's), whoever changes it: a mirror of the pose never misses a move.
  void RestUntilMoved();
  bool Updating() const { return m_Updating; }

 protected:
  friend class Scene;
  friend class GameObject;
  friend class ChangeQueue;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  // Engine hooks around Awake and OnDestroy (single-instance registration uses them).
  virtual void InternalAwake() {}
  virtual void InternalDestroy() {}
  // True for components that want Update/LateUpdate/FixedUpdate calls. Data-only components say
  // false and stay off the per-frame lists.
  virtual bool WantsUpdates() const { return true; }

 public:
  // Called by the physics world; public so that it can reach them without friendship.
  void NotifyTriggerEnter(Collider* other) { OnTriggerEnter(other); }
  void NotifyTriggerExit(Collider* other) { OnTriggerExit(other); }

 private:
  GameObject* m_GameObject = nullptr;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_EnabledCalled = false;  // OnEnable ran and OnDisable has not
  long m_Sequence = 0;
  int m_Order = 0;
  ChangeQueue* m_Watch = nullptr;  // the queue of the system that mirrors it
  int32_t m_QueueSlot = -1;        // where it waits on that queue, or -1
  bool m_WatchPose = false;
  bool m_FieldsChanged = false;    // a watched field was written since it was queued
  bool m_Updating = true;          // wants its per-frame calls (SetUpdating)
  bool m_RestsUntilMoved = false;  // counted in its Transform's m_MoveWakers
  bool m_UpdateQueued = false;     // waits in the scene's list of joiners
  int32_t m_UpdateSlot = -1;       // its index in the scene's per-frame list, or -1

  void StopRestingUntilMoved();
};

// An object's layer: reads and assigns as an int; any change of any object's layer moves
// Revision(), so what depends on layers (collision filtering) can tell that it may be stale.
class ObjectLayer {
 public:
  ObjectLayer() = default;
  ObjectLayer(const ObjectLayer&) = delete;
  ObjectLayer& operator=(const ObjectLayer& other) { return *this = int(other); }
  ObjectLayer& operator=(int layer) {
    if (layer != m_Value) {
      m_Value = layer;
      ++s_Revision;
    }
    return *this;
  }
  operator int() const { return m_Value; }
  // Where the value lives, for readers that follow it as it changes.
  const int* Address() const { return &m_Value; }
  static unsigned long Revision() { return s_Revision; }

 private:
  int m_Value = 0;
  static inline unsigned long s_Revision = 0;
};

class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  std::string Name;
  std::string Tag = "Untagged";
  ObjectLayer Layer;
  // Survives scene loads (moved into the next scene).
  bool DontDestroyOnLoad = false;

  Transform& GetTransform() { return m_Transform; }
  const Transform& GetTransform() const { return m_Transform; }
  Scene* GetScene() const { return m_Scene; }

  bool ActiveSelf() const { return m_ActiveSelf; }
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);
  // Sets the layer of this object and all of its descendants.
  void SetLayerRecursively(int layer);

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds an already built component (the content loader's factories use it).
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    for (auto& c : m_Components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_Components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &m_Transform; t; t = t->Parent()) {
      GameObject* go = t->GetGameObject();
      if (!includeInactive && !go->ActiveInHierarchy()) continue;
      if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || m_ActiveInHierarchy)
      if (T* c = GetComponent<T>()) return c;
    for (Transform* ch : m_Transform.Children())
      if (T* c = ch->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
  // Finds a descendant by path, as Transform::Find.
  GameObject* FindChild(const std::string& path) const;

 private:
  friend class Scene;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || m_ActiveInHierarchy)
      for (auto* c : GetComponents<T>()) out.push_back(c);
    for (Transform* ch : m_Transform.Children())
      ch->GetGameObject()->CollectInChildren<T>(out, includeInactive);
  }
  Component* Attach(std::unique_ptr<Component> c);
  void RefreshActiveInHierarchy();
  void CollectActiveChanges(std::vector<std::pair<GameObject*, bool>>& changed);
  void QueuePoseWatchers();
  void WakeMovedComponents();

  Scene* m_Scene;
  Transform m_Transform;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = true;
  std::vector<std::unique_ptr<Component>> m_Components;
};

template <class T>
T* Component::GetComponent() const {
  return m_GameObject->GetComponent<T>();
}

inline Transform& Component::GetTransform() const { return m_GameObject->GetTransform(); }

}  // namespace tw
