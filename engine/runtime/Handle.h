#pragma once
// Weak references to objects and components that may go away. A handle reads as none once its
// target has been destroyed (at the end of the frame in which Destroy was called), never as a
// dangling pointer.
#include <memory>

namespace tw {

class Object {
 public:
  Object() : m_Life(std::make_shared<bool>(true)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *m_Life = false; }

  const std::shared_ptr<bool>& LifeToken() const { return m_Life; }
  // True from the Destroy() call on, before the object actually goes at the end of the frame.
  bool IsDestroying() const { return m_Destroying; }

 protected:
  friend class Scene;
  bool m_Destroying = false;

 private:
  std::shared_ptr<bool> m_Life;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }
  template <class U>
  Handle(const Handle<U>& other) {
    Reset(other.Get());
  }

  void Reset(T* target = nullptr) {
    m_Ptr = target;
    if (target)
      m_Life = static_cast<const Object*>(target)->LifeToken();
    else
      m_Life.reset();
  }
  T* Get() const {
    if (!m_Ptr) return nullptr;
    auto life = m_Life.lock();
    return (life && *life) ? m_Ptr : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* m_Ptr = nullptr;
  std::weak_ptr<bool> m_Life;
};

}  // namespace tw
