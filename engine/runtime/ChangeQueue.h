#pragma once
// What changed since a system last looked. A system that mirrors components of the scene (the
// physics world its colliders, the renderer its shapes, navigation its obstacles) watches each of
// them on a queue of its own: a watched component goes on the queue once when one of its watched
// fields is written (Watched.h), or, if it watches its pose, when its object's world pose changes
// (its own Transform or an ancestor's). The system drains the queue when it needs to be up to
// date, so a still scene costs it nothing.
//
// A component is watched by one queue at a time; it leaves the queue (and the watch) when it is
// unwatched or destroyed.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tw {

class Component;

class ChangeQueue {
 public:
  ChangeQueue() = default;
  ~ChangeQueue();
  ChangeQueue(const ChangeQueue&) = delete;
  ChangeQueue& operator=(const ChangeQueue&) = delete;

  // Starts watching c (from any other queue); `pose`: moves of its object's world pose count.
  // A newly watched component is queued, so the system sees it once.
  void Watch(Component* c, bool pose);
  void Unwatch(Component* c);
  bool Watches(const Component* c) const;

  bool Empty() const { return m_Queued == 0; }
  size_t Size() const { return m_Queued; }

  // Hands every queued component to f once, in the order they were queued, and empties the queue:
  // f(component) or f(component, fieldsChanged), the second saying whether a watched field was
  // written since it was queued (else only its pose moved). Components queued while f runs
  // (again or for the first time) wait for the next call.
  template <class F>
  void Drain(F&& f) {
    if (m_Queued == 0) return;
    m_Draining.swap(m_Items);
    m_Queued = 0;
    for (size_t i = 0; i < m_Draining.size(); ++i) {
      Component* c = m_Draining[i];
      if (!c) continue;
      m_Draining[i] = nullptr;
      bool fields = Release(c);
      if constexpr (std::is_invocable_v<F, Component*, bool>)
        f(c, fields);
      else
        f(c);
    }
    m_Draining.clear();
  }
  // Puts c on the queue (if it is watched here and not queued already); `fields`: for a written
  // field rather than a move.
  void Push(Component* c, bool fields = false);

 private:
  static bool Release(Component* c);
  void TakeOff(Component* c);

  std::vector<Component*> m_Items;
  std::vector<Component*> m_Draining;  // kept between drains so draining allocates nothing
  size_t m_Queued = 0;
};

}  // namespace tw

#include "engine/runtime/GameObject.h"

namespace tw {

inline bool ChangeQueue::Release(Component* c) {
  c->m_QueueSlot = -1;
  c->GetGameObject()->GetTransform().MarkSeen();
  bool fields = c->m_FieldsChanged;
  c->m_FieldsChanged = false;
  return fields;
}

}  // namespace tw
