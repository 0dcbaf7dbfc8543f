#pragma once
// Plain multicast callbacks. Handlers run synchronously in subscription order. A dispatch works
// on a snapshot: a handler added during it waits for the next dispatch, a handler removed during
// it is not called after its removal. A subscription is keyed by subscriber and handler, so adding
// the same one twice has no effect, and RemoveAll(subscriber) drops every handler of a subscriber
// (what listeners do when a publisher raises its disabled event). A handler may also name an
// order: handlers run by ascending order, and in subscription order within one order (0 for all
// by default, so plain subscription order holds unless a publisher asks for more).
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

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
    Push(key, order, [object, method](Args... a) { (object->*method)(a...); });
  }
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Erase(MakeKey(object, method));
  }

  // Any callable, keyed by (subscriber, tag). Use a distinct tag per handler of one subscriber.
  void Add(const void* subscriber, Handler handler, int tag = 0, int order = 0) {
    Key key = MakeKey(subscriber, tag);
    if (Find(key)) return;
    Push(key, order, std::move(handler));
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

  void Invoke(Args... args) {
    if (m_Entries.empty()) return;
    auto snapshot = m_Entries;
    for (auto& e : snapshot)
      if (e->Alive) e->Fn(args...);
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
  };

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
  Entry* Find(const Key& k) const {
    for (auto& e : m_Entries)
      if (e->Alive && e->K == k) return e.get();
    return nullptr;
  }
  // After every handler of the same or a lower order.
  void Push(const Key& k, int order, Handler h) {
    auto it = std::upper_bound(m_Entries.begin(), m_Entries.end(), order,
                               [](int o, const std::shared_ptr<Entry>& e) { return o < e->Order; });
    m_Entries.insert(it, std::make_shared<Entry>(Entry{k, order, std::move(h), true}));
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
