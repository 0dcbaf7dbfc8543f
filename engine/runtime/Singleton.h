#pragma once
// Managers are reached through a static instance accessor, set when the object wakes and cleared
// when it is destroyed: class MoneyManager : public tw::Singleton<MoneyManager> { ... };
#include "engine/runtime/GameObject.h"

namespace tw {

template <class T>
class Singleton : public Component {
 public:
  static T* Instance() { return s_Instance; }

 protected:
  void InternalAwake() override { s_Instance = static_cast<T*>(this); }
  void InternalDestroy() override {
    if (s_Instance == static_cast<T*>(this)) s_Instance = nullptr;
  }

 private:
  static inline T* s_Instance = nullptr;
};

}  // namespace tw
