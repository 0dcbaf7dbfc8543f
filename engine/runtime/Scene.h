#pragma once
// A scene owns its objects and runs their components' lifecycle. Destruction is deferred to the
// end of the frame. Objects built in a batch (a prefab, a whole scene) wake together once the
// batch is complete, in the start order of ExecutionOrder.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tw {

class Scene {
 public:
  explicit Scene(std::string name = "Untitled");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return m_Name; }

  GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  // Deferred to the end of the frame; children go with their parent.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Runs the destruction now (tests and scene teardown).
  void DestroyImmediate(GameObject* object);

  // Batches: components added while a batch is open wake when the outermost batch closes.
  void BeginBatch() { ++m_BatchDepth; }
  void EndBatch();

  // Frame phases, called by the Engine in this order.
  void RunStarts();
  void RunUpdate();
  void RunFixedUpdate();
  void RunLateUpdate();
  void FlushDestroyed();

  GameObject* Find(const std::string& name) const;  // first active root-or-child object by name
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> Roots() const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_Objects; }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : m_Objects) {
      if (o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
      if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : m_Objects) {
      if (o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
      for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }

  // Moves an object tree (marked DontDestroyOnLoad) into another scene.
  void MoveRootTo(GameObject* root, Scene& other);

  // Called by GameObject and Component; not for game code.
  void OnComponentAdded(Component* c);
  void OnActiveChanged(GameObject* object, bool wasActive);
  void OnEnabledChanged(Component* c);
  void OnUpdatingChanged(Component* c);

 private:
  void Wake(Component* c);
  void Activate(Component* c);
  void Deactivate(Component* c);
  void JoinUpdatables(Component* c);
  void LeaveUpdatables(Component* c);
  void MergeUpdatables();
  template <class F>
  void ForUpdatables(F&& f);
  void ForgetComponent(Component* c);
  void RetireComponent(Component* c);
  static bool ByOrder(const Component* a, const Component* b);
  void DestroyNow(GameObject* object);
  void CollectSubtree(GameObject* o, std::vector<GameObject*>& out);

  std::string m_Name;
  std::vector<std::unique_ptr<GameObject>> m_Objects;
  // Sorted by (order, sequence); null after removal. Each member knows its index, so leaving is
  // one write; joiners wait in m_NewUpdatables and are merged in at the start of a phase.
  std::vector<Component*> m_Updatables;
  std::vector<Component*> m_NewUpdatables;  // joined since the last merge
  bool m_UpdatablesDirty = false;
  std::vector<Component*> m_PendingStart;
  std::vector<Component*> m_PendingWake;
  std::vector<GameObject*> m_ToDestroy;
  std::vector<Component*> m_ComponentsToDestroy;
  int m_BatchDepth = 0;
  long m_NextSequence = 0;
  bool m_TearingDown = false;
};

}  // namespace tw
