#pragma once
// Components register by type name so that prefabs and scenes can name them:
//   ComponentRegistry::Register<MoneyText>("MoneyText", [](MoneyText& c, FieldReader& f) {
//     f.Read("m_PositiveBalanceColor", c.m_PositiveBalanceColor); ... });
// Registration is explicit (a function per library called at start-up), never by static
// initialisers, which a static library may drop. A name registered from two places is a
// mistake that would silently make one component build as the other: it throws ContentError
// naming both places. Running the same registration again (tests set up many times) is fine.
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <unordered_map>

#include "engine/content/FieldReader.h"
#include "engine/runtime/GameObject.h"

namespace tw {

class ComponentRegistry {
 public:
  struct Entry {
    std::function<Component*(GameObject&)> Create;
    std::function<void(Component&, FieldReader&)> Configure;
    // Finds an existing component of this type on an object (for prefab overrides).
    std::function<Component*(GameObject&)> FindOn;
    std::string Origin;  // "file:line" of the registration
  };

  template <class T>
  static void Register(const std::string& name, std::function<void(T&, FieldReader&)> configure = {},
                       std::source_location where = std::source_location::current()) {
    Entry e;
    e.Create = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
    if (configure)
      e.Configure = [configure](Component& c, FieldReader& f) { configure(static_cast<T&>(c), f); };
    e.FindOn = [](GameObject& o) -> Component* { return o.GetComponent<T>(); };
    e.Origin = std::string(where.file_name()) + ":" + std::to_string(where.line());
    Add(name, std::move(e));
  }
  static const Entry* Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
  }

 private:
  static void Add(const std::string& name, Entry e) {
    auto it = Table().find(name);
    if (it != Table().end() && it->second.Origin != e.Origin)
      throw ContentError("component type \"" + name + "\" is registered twice, at " + it->second.Origin + " and at " +
                         e.Origin);
    Table()[name] = std::move(e);
  }
  static std::unordered_map<std::string, Entry>& Table() {
    static std::unordered_map<std::string, Entry> t;
    return t;
  }
};

}  // namespace tw
