#pragma once
// A multicast callback whose handlers run by named slot, then by subscription order within a
// slot. The day's end and the new day need this: what their handlers compute depends on who runs
// first (the statement's save against the bills, the statistics reset against the morning's
// payments), so each listener names its place instead of relying on who subscribed first.
// Otherwise it behaves as tw::Event: a dispatch works on a snapshot, a handler removed during it
// is not called afterwards, adding the same subscription twice has no effect, and a destroyed or
// pooled-away component is never called.
#include <functional>

#include "engine/runtime/Event.h"

namespace tillwick {

template <class Slot>
class OrderedEvent {
 public:
  using Handler = std::function<void()>;

  template <class T>
  void Add(T* object, void (T::*method)(), Slot slot = Slot::DEFAULT) {
    m_Event.Add(object, method, int(slot));
  }
  template <class T>
  void Remove(T* object, void (T::*method)()) {
    m_Event.Remove(object, method);
  }
  template <class S>
  void Add(const S* subscriber, Handler handler, int tag = 0, Slot slot = Slot::DEFAULT) {
    m_Event.Add(subscriber, std::move(handler), tag, int(slot));
  }
  void Remove(const void* subscriber, int tag = 0) { m_Event.Remove(subscriber, tag); }
  void RemoveAll(const void* subscriber) { m_Event.RemoveAll(subscriber); }
  void Clear() { m_Event.Clear(); }

  bool HasSubscribers() const { return m_Event.HasSubscribers(); }
  size_t Count() const { return m_Event.Count(); }
  bool Contains(const void* subscriber) const { return m_Event.Contains(subscriber); }

  void Invoke() { m_Event.Invoke(); }
  void operator()() { Invoke(); }

 private:
  tw::Event<> m_Event;
};

}  // namespace tillwick
