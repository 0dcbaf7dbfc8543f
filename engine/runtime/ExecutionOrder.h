#pragma once
// The start order of component types. Components wake, start and update in ascending order;
// types never registered have order 0, and ties keep creation order. The game writes its whole
// order down in one place (game/StartOrder.cpp) at start-up.
#include <typeindex>
#include <unordered_map>

namespace tw {

class ExecutionOrder {
 public:
  template <class T>
  static void Set(int order) {
    Table()[std::type_index(typeid(T))] = order;
  }
  static int Get(const std::type_index& type) {
    auto& t = Table();
    auto it = t.find(type);
    return it == t.end() ? 0 : it->second;
  }

 private:
  static std::unordered_map<std::type_index, int>& Table() {
    static std::unordered_map<std::type_index, int> table;
    return table;
  }
};

}  // namespace tw
