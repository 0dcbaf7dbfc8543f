/*
 * Keeps the list of changed components, with the bookkeeping stored in the components: m_Watch is
 * their queue, m_QueueSlot their index in a list, or -1 when not queued. Push appends to m_Items,
 * which Drain swaps into m_Draining. TakeOff blanks an entry instead of erasing it, so the other
 * slots stay valid even in the middle of a drain.
 */
#include "engine/runtime/ChangeQueue.h"

#include "engine/runtime/GameObject.h"

namespace tw {

ChangeQueue::~ChangeQueue() {
  for (Component* c : m_Items)
    if (c) c->m_QueueSlot = -1;
  for (Component* c : m_Draining)
    if (c) c->m_QueueSlot = -1;
}

void ChangeQueue::Watch(Component* c, bool pose) {
  if (c->m_Watch && c->m_Watch != this) c->m_Watch->Unwatch(c);
  Transform& t = c->GetTransform();
  if (c->m_Watch == this) {
    // Only a change of mode alters the count, so watching twice with pose adds 1, not 2.
    if (pose != c->m_WatchPose) t.m_PoseWatchers += pose ? 1 : -1;
  } else {
    c->m_Watch = this;
    if (pose) ++t.m_PoseWatchers;
  }
  c->m_WatchPose = pose;
  Push(c);
}

void ChangeQueue::Unwatch(Component* c) {
  if (c->m_Watch != this) return;
  TakeOff(c);
  if (c->m_WatchPose) --c->GetTransform().m_PoseWatchers;
  c->m_Watch = nullptr;
  c->m_WatchPose = false;
}

bool ChangeQueue::Watches(const Component* c) const { return c->m_Watch == this; }

void ChangeQueue::Push(Component* c, bool fields) {
  if (c->m_Watch != this) return;
  // Merged before the early return, so a field written after a move still counts for a component
  // already queued.
  c->m_FieldsChanged = c->m_FieldsChanged || fields;
  if (c->m_QueueSlot >= 0) return;
  c->m_QueueSlot = int32_t(m_Items.size());
  m_Items.push_back(c);
  ++m_Queued;
}


void ChangeQueue::TakeOff(Component* c) {
  int32_t slot = c->m_QueueSlot;
  if (slot < 0) return;
  size_t s = size_t(slot);
  // The slot may index either list, so the pointer stored there decides which.
  if (s < m_Items.size() && m_Items[s] == c) {
    m_Items[s] = nullptr;
    --m_Queued;
  } else if (s < m_Draining.size() && m_Draining[s] == c) {
    m_Draining[s] = nullptr;
  }
  c->m_QueueSlot = -1;
  c->m_FieldsChanged = false;
}

}  // namespace tw
