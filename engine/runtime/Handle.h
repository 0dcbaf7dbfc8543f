#pragma once
// Weak references to objects and components that may go away. A handle reads as none once its
// target has been destroyed (at the end of the frame in which Destroy was called), never as a
// dangling pointer. A handle made with Handle<T>::InWorld also reads as none once its target has
// been returned to a pool, and stays none when the pool hands the object out again (to someone
// else): what a mode or a manager holds on to a box or a customer wants that. Event subscriptions
// (Event.h) read the same life: a destroyed subscriber is never called, nor one waiting in a pool.
#include <memory>
#include <type_traits>

namespace tw {

// The life of one object, shared with every handle and subscription that watches it.
struct LifeState {
  bool Alive = true;
  bool Pooled = false;   // waiting in a pool, out of the world
  unsigned Returns = 0;  // times a pool has taken it back
};

class Object {
 public:
  Object() : m_State(std::make_shared<LifeState>()), m_Life(m_State, &m_State->Alive) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { m_State->Alive = false; }

  // True while the object exists (a view of LifeState::Alive).
  const std::shared_ptr<bool>& LifeToken() const { return m_Life; }
  std::shared_ptr<const LifeState> Life() const { return m_State; }
  // True from the Destroy() call on, before the object actually goes at the end of the frame.
  bool IsDestroying() const { return m_Destroying; }
  // Waiting in a pool (set by the pool on the returned object and everything below it).
  bool IsPooled() const { return m_State->Pooled; }

 protected:
  friend class Scene;
  friend class ObjectPool;
  bool m_Destroying = false;

 private:
  void SetPooled(bool pooled) {
    if (pooled && !m_State->Pooled) ++m_State->Returns;
    m_State->Pooled = pooled;
  }
  std::shared_ptr<LifeState> m_State;
  std::shared_ptr<bool> m_Life;
};

// The Object behind a pointer: a static conversion for objects and components, a dynamic one for
// interfaces they implement (an IInteractable); null when there is none.
template <class T>
const Object* ObjectOf(const T* target) {
  if (!target) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>)
    return static_cast<const Object*>(target);
  else if constexpr (std::is_polymorphic_v<T>)
    return dynamic_cast<const Object*>(target);
  else
    return nullptr;
}

// True while a life watched since `returns` lets its object be used: alive, and when
// `untilReturned`, neither waiting in a pool nor handed out again since.
inline bool LifeAllows(const std::weak_ptr<const LifeState>& weak, bool untilReturned, unsigned returns) {
  auto life = weak.lock();
  if (!life || !life->Alive) return false;
  return !untilReturned || (!life->Pooled && life->Returns == returns);
}

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }
  template <class U>
  Handle(const Handle<U>& other) {
    Reset(other.Get());
    m_UntilReturned = other.m_UntilReturned;
    m_Returns = other.m_Returns;
  }

  // A handle that also ends when its target goes back to a pool.
  static Handle InWorld(T* target) {
    Handle h(target);
    h.m_UntilReturned = true;
    return h;
  }

  // A target that is no Object (an interface some non-component implements) reads as none.
  void Reset(T* target = nullptr) {
    const Object* object = ObjectOf(target);
    m_Ptr = object ? target : nullptr;
    m_UntilReturned = false;
    m_Returns = 0;
    if (object) {
      auto life = object->Life();
      m_Returns = life->Returns;
      m_Life = life;
    } else {
      m_Life.reset();
    }
  }
  T* Get() const {
    if (!m_Ptr) return nullptr;
    return LifeAllows(m_Life, m_UntilReturned, m_Returns) ? m_Ptr : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  template <class U>
  friend class Handle;
  T* m_Ptr = nullptr;
  std::weak_ptr<const LifeState> m_Life;
  bool m_UntilReturned = false;
  unsigned m_Returns = 0;
};

}  // namespace tw
