#pragma once
// A public field of a component that its systems mirror (a shape's colour, a collider's size): it
// reads and assigns like the value itself, and an assignment that changes the value queues the
// component on the queue that watches it (ChangeQueue.h), so the change is picked up without
// anyone looking at every component every frame. Members are read through -> or Get()
// (`shape->Size->x`, `text->Text.Get().empty()`); to change one, assign the whole value.
#include <utility>

#include "engine/runtime/GameObject.h"

namespace tw {

template <class T>
class Watched {
 public:
  Watched(Component* owner, T value = T{}) : m_Owner(owner), m_Value(std::move(value)) {}
  Watched(const Watched&) = delete;

  const T& Get() const { return m_Value; }
  operator const T&() const { return m_Value; }
  const T* operator->() const { return &m_Value; }

  Watched& operator=(const T& value) {
    if (!(m_Value == value)) {
      m_Value = value;
      m_Owner->MarkChanged();
    }
    return *this;
  }
  Watched& operator=(T&& value) {
    if (!(m_Value == value)) {
      m_Value = std::move(value);
      m_Owner->MarkChanged();
    }
    return *this;
  }
  Watched& operator=(const Watched& other) { return *this = other.m_Value; }

  friend bool operator==(const Watched& a, const T& b) { return a.m_Value == b; }
  // Arithmetic with the field on the left works as with its value (`shape->Rotation * v`).
  template <class U>
  auto operator*(const U& u) const -> decltype(std::declval<const T&>() * u) {
    return m_Value * u;
  }
  template <class U>
  auto operator+(const U& u) const -> decltype(std::declval<const T&>() + u) {
    return m_Value + u;
  }
  template <class U>
  auto operator-(const U& u) const -> decltype(std::declval<const T&>() - u) {
    return m_Value - u;
  }

 private:
  Component* m_Owner;
  T m_Value;
};

}  // namespace tw
