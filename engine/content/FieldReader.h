#pragma once
// Reads a component's authored fields from JSON and checks them: a wrong type, a bad reference or
// a field nobody reads is an error that names the file, the object and the field, so bad content
// stops the game at load instead of running on wrong data.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Watched.h"

namespace tw {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Resolves object references ("Head/Camera" relative to the prefab instance, "/Lighting/Sun" from
// the scene's roots, "." the object itself) once everything is built.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  virtual GameObject* ResolveObject(const std::string& path, GameObject* self) const = 0;
};

class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, std::string where, GameObject* self, const ReferenceResolver* resolver);

  bool Has(const std::string& key) const;
  // Each Read leaves the value as it is when the key is absent, so code defaults stand.
  void Read(const std::string& key, bool& out);
  void Read(const std::string& key, int& out);
  void Read(const std::string& key, float& out);
  void Read(const std::string& key, double& out);
  void Read(const std::string& key, std::string& out);
  void Read(const std::string& key, Vec2& out);
  void Read(const std::string& key, Vec2i& out);
  void Read(const std::string& key, Vec3& out);
  void Read(const std::string& key, Quat& out);  // [x, y, z] Euler degrees or [x, y, z, w]
  void Read(const std::string& key, Color& out);  // "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1
  void Read(const std::string& key, std::vector<float>& out);
  void Read(const std::string& key, std::vector<int>& out);
  void Read(const std::string& key, std::vector<std::string>& out);
  void Read(const std::string& key, std::vector<Vec3>& out);
  // A watched field reads as its value does.
  template <class T>
  void Read(const std::string& key, Watched<T>& out) {
    T value = out;
    Read(key, value);
    out = std::move(value);
  }
  // An enumeration by name (case-insensitive) or by number.
  template <class E>
  void ReadEnum(const std::string& key, E& out, const std::vector<std::pair<std::string, E>>& names) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    if (v->is_number_integer()) {
      out = static_cast<E>(v->get<int>());
      return;
    }
    if (v->is_string()) {
      std::string s = Upper(v->get<std::string>());
      for (auto& [n, e] : names)
        if (Upper(n) == s) {
          out = e;
          return;
        }
    }
    Fail(key, "is not one of the known names");
  }
  // Object references.
  void Read(const std::string& key, GameObject*& out);
  void Read(const std::string& key, Transform*& out);
  void Read(const std::string& key, std::vector<GameObject*>& out);
  template <class T>
  void ReadComponent(const std::string& key, T*& out) {
    GameObject* o = nullptr;
    Read(key, o);
    if (!Has(key) && !o) return;
    if (!o) return;
    out = o->GetComponent<T>();
    if (!out) Fail(key, "refers to an object without the expected component");
  }
  template <class T>
  void ReadComponents(const std::string& key, std::vector<T*>& out) {
    std::vector<GameObject*> objs;
    Read(key, objs);
    if (objs.empty()) return;
    out.clear();
    for (GameObject* o : objs) {
      T* c = o->GetComponent<T>();
      if (!c) Fail(key, "refers to an object without the expected component");
      out.push_back(c);
    }
  }
  // Raw access for nested data a component parses itself.
  const nlohmann::json* Raw(const std::string& key) { return Take(key); }

  // Throws ContentError when a field was never read.
  void CheckAllRead() const;
  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
  const std::string& Where() const { return m_Where; }
  GameObject* Self() const { return m_Self; }

 private:
  const nlohmann::json* Take(const std::string& key);
  static std::string Upper(std::string s);
  float Number(const std::string& key, const nlohmann::json& v) const;

  const nlohmann::json& m_Fields;
  std::string m_Where;
  GameObject* m_Self;
  const ReferenceResolver* m_Resolver;
  std::set<std::string> m_Read;
};

}  // namespace tw
