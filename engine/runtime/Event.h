#pragma once
// Plain multicast callbacks. Handlers run synchronously in subscription order. A dispatch works
// on a snapshot: a handler added during it waits for the next dispatch, a handler removed during
// it is not called after its removal. A subscription is keyed by subscriber and handler, so adding
// the same one twice has no effect, and RemoveAll(subscriber) drops every handler of a subscriber.
// A handler may also name an order: handlers run by ascending order, and in subscription order
// within one order (0 for all by default, so plain subscription order holds unless a publisher
// asks for more).
//
// A subscriber that is an engine object (a component, a game object) is watched through its life
// (Handle.h): once it is destroyed its handlers are never called again and its subscriptions go,
// and while it waits in a pool they are skipped. So a component need not remove itself when it
// goes; it removes itself only to stop listening while it lives (a mode that is switched off).
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/Handle.h"

namespace tw {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // A member function of a subscriber; keyed by (object, method).
  template <class T>
  void Add(T* object, void (T::*method)(Args...), int order = 0) {
    Key key = MakeKey(object, method);
    if (Find(key)) return;
    Push(key, order, LifeOf(object), [object, method](Args... a) { (object->*method)(a...); });
  }
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Erase(MakeKey(object, method));
  }

  // Any callable, keyed by (subscriber, tag). Use a distinct tag per handler of one subscriber.
  template <class S>
  void Add(const S* subscriber, Handler handler, int tag = 0, int order = 0) {
    Key key = MakeKey(static_cast<const void*>(subscriber), tag);
    if (Find(key)) return;
    Push(key, order, LifeOf(subscriber), std::move(handler));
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

  // These count living subscribers only.
  bool HasSubscribers() const { return Count() > 0; }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : m_Entries) n += e->Live();
    return n;
  }
  bool Contains(const void* subscriber) const {
    for (auto& e : m_Entries)
      if (e->K.Subscriber == subscriber && e->Live()) return true;
    return false;
  }

  void Invoke(Args... args) {
    if (m_Entries.empty()) return;
    auto snapshot = m_Entries;
    bool gone = false;
    for (auto& e : snapshot) {
      if (!e->Alive) continue;
      if (e->Watched) {
        auto life = e->Life.lock();
        if (!life || !life->Alive) {
          e->Alive = false;  // its subscriber has been destroyed
          gone = true;
          continue;
        }
        if (life->Pooled) continue;
      }
      e->Fn(args...);
    }
    if (gone) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Key {
    const void* Subscriber = nullptr;
    std::array<unsigned char, 24> Method{};
    bool operator==(const Key& o) const { return Subscriber == o.Subscriber && Method == o.Method; }
  };
  struct Entry {
    Key K;
    int Order = 0;
    Handler Fn;
    bool Alive = true;
    bool Watched = false;  // the subscriber is an engine object whose life is in Life
    std::weak_ptr<const LifeState> Life;
    // Not removed and, when watched, its subscriber not destroyed.
    bool Live() const {
      if (!Alive) return false;
      if (!Watched) return true;
      auto life = Life.lock();
      return life && life->Alive;
    }
  };

  template <class S>
  static std::weak_ptr<const LifeState> LifeOf(const S* subscriber) {
    if (const Object* o = ObjectOf(subscriber)) return o->Life();
    return {};
  }

  template <class T, class M>
  static Key MakeKey(T* object, M method) {
    static_assert(sizeof(M) <= 24, "member pointer too large");
    Key k;
    k.Subscriber = static_cast<const void*>(object);
    std::memcpy(k.Method.data(), &method, sizeof(M));
    k.Method[23] = 1;  // marks a member key, distinct from tagged keys
    return k;
  }
  static Key MakeKey(const void* subscriber, int tag) {
    Key k;
    k.Subscriber = subscriber;
    std::memcpy(k.Method.data(), &tag, sizeof(int));
    k.Method[23] = 2;
    return k;
  }
  // A subscription of a destroyed subscriber does not count: a new object at the same address
  // subscribes afresh.
  Entry* Find(const Key& k) {
    Entry* found = nullptr;
    bool gone = false;
    for (auto& e : m_Entries) {
      if (!e->Alive || !(e->K == k)) continue;
      if (e->Live()) {
        found = e.get();
      } else {
        e->Alive = false;
        gone = true;
      }
    }
    if (gone) Compact();
    return found;
  }
  // After every handler of the same or a lower order.
  void Push(const Key& k, int order, std::weak_ptr<const LifeState> life, Handler h) {
    auto it = std::upper_bound(m_Entries.begin(), m_Entries.end(), order,
                               [](int o, const std::shared_ptr<Entry>& e) { return o < e->Order; });
    auto entry = std::make_shared<Entry>();
    entry->K = k;
    entry->Order = order;
    entry->Fn = std::move(h);
    entry->Watched = !life.expired();
    entry->Life = std::move(life);
    m_Entries.insert(it, std::move(entry));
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

}  // namespace tw
