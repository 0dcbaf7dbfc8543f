#pragma once
// A multicast callback whose handlers run by named slot, then by subscription order within a
// slot. The day's end and the new day need this: what their handlers compute depends on who runs
// first (the statement's save against the bills, the statistics reset against the morning's
// payments), so each listener names its place instead of relying on who subscribed first.
// Otherwise it behaves as tw::Event: a dispatch works on a snapshot, a handler removed during it
// is not called afterwards, adding the same subscription twice has no effect.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace tillwick {

template <class Slot>
class OrderedEvent {
 public:
  using Handler = std::function<void()>;

  OrderedEvent() = default;
  OrderedEvent(const OrderedEvent&) = delete;
  OrderedEvent& operator=(const OrderedEvent&) = delete;

  template <class T>
  void Add(T* object, void (T::*method)(), Slot slot = Slot::DEFAULT) {
    Key key = MakeKey(object, method);
    if (Find(key)) return;
    Insert(key, slot, [object, method]() { (object->*method)(); });
  }
  template <class T>
  void Remove(T* object, void (T::*method)()) {
    Erase(MakeKey(object, method));
  }
  void Add(const void* subscriber, Handler handler, int tag = 0, Slot slot = Slot::DEFAULT) {
    Key key = MakeKey(subscriber, tag);
    if (Find(key)) return;
    Insert(key, slot, std::move(handler));
  }
  void Remove(const void* subscriber, int tag = 0) { Erase(MakeKey(subscriber, tag)); }

  void RemoveAll(const void* subscriber) {
    for (auto& e : m_Entries)
      if (e->K.Subscriber == subscriber) e->Alive = false;
    Compact();
  }
  void Clear() {
    for (auto& e : m_Entries) e->Alive = false;
    m_Entries.clear();
  }

  bool HasSubscribers() const { return !m_Entries.empty(); }
  size_t Count() const { return m_Entries.size(); }
  bool Contains(const void* subscriber) const {
    for (auto& e : m_Entries)
      if (e->K.Subscriber == subscriber) return true;
    return false;
  }

  void Invoke() {
    if (m_Entries.empty()) return;
    auto snapshot = m_Entries;
    for (auto& e : snapshot)
      if (e->Alive) e->Fn();
  }
  void operator()() { Invoke(); }

 private:
  struct Key {
    const void* Subscriber = nullptr;
    std::array<unsigned char, 24> Method{};
    bool operator==(const Key& o) const { return Subscriber == o.Subscriber && Method == o.Method; }
  };
  struct Entry {
    Key K;
    Slot S;
    Handler Fn;
    bool Alive = true;
  };

  template <class T, class M>
  static Key MakeKey(T* object, M method) {
    static_assert(sizeof(M) <= 23, "member pointer too large");
    Key k;
    k.Subscriber = static_cast<const void*>(object);
    std::memcpy(k.Method.data(), &method, sizeof(M));
    k.Method[23] = 1;
    return k;
  }
  static Key MakeKey(const void* subscriber, int tag) {
    Key k;
    k.Subscriber = subscriber;
    std::memcpy(k.Method.data(), &tag, sizeof(int));
    k.Method[23] = 2;
    return k;
  }
  Entry* Find(const Key& k) const {
    for (auto& e : m_Entries)
      if (e->Alive && e->K == k) return e.get();
    return nullptr;
  }
  // After every handler of the same or an earlier slot.
  void Insert(const Key& k, Slot slot, Handler h) {
    auto it = std::upper_bound(m_Entries.begin(), m_Entries.end(), slot,
                               [](Slot s, const std::shared_ptr<Entry>& e) { return s < e->S; });
    m_Entries.insert(it, std::make_shared<Entry>(Entry{k, slot, std::move(h), true}));
  }
  void Erase(const Key& k) {
    for (auto& e : m_Entries)
      if (e->K == k) e->Alive = false;
    Compact();
  }
  void Compact() {
    std::erase_if(m_Entries, [](const std::shared_ptr<Entry>& e) { return !e->Alive; });
  }

  std::vector<std::shared_ptr<Entry>> m_Entries;
};

}  // namespace tillwick
