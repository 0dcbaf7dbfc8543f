#pragma once
// Reads a component's authored fields from JSON and checks them: a wrong type, a bad reference or
// a field nobody reads is an error that names the file, the object and the field, so bad content
// stops the game at load instead of running on wrong data. The typed reads are the JSON field
// layer's (engine/json/JsonFields.h) under its strict rules; object references are added here.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Watched.h"

namespace tw {

// Bad content: the message names the file, the object and the field.
class ContentError : public FieldError {
 public:
  using FieldError::FieldError;
  // The same problem as content's (a FieldError thrown from a plain message keeps its text).
  static ContentError From(const FieldError& e) {
    return e.Problem().Message.empty() ? ContentError(std::string(e.what())) : ContentError(e.Problem());
  }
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
  FieldReader(const nlohmann::json& fields, FieldPlace place, GameObject* self, const ReferenceResolver* resolver);

  bool Has(const std::string& key) const { return m_Fields.Has(key); }
  // Each Read leaves the value as it is when the key is absent, so code defaults stand. Any type
  // the field layer reads: bool, whole numbers (range-checked), float, double, text, Vec2, Vec2i,
  // Vec3, Quat ([x, y, z] Euler degrees or [x, y, z, w]), Color ("#RRGGBB[AA]" or [r, g, b(, a)])
  // and lists of them.
  template <class T>
  void Read(const std::string& key, T& out) {
    Checked([&] { m_Fields.Opt(key, out); });
  }
  // A watched field reads as its value does.
  template <class T>
  void Read(const std::string& key, Watched<T>& out) {
    T value = out;
    Read(key, value);
    out = std::move(value);
  }
  // An enumeration by name (case-insensitive) or by the number of one of the names.
  template <class E>
  void ReadEnum(const std::string& key, E& out, const EnumNames<E>& names) {
    Checked([&] { m_Fields.OptEnum(key, out, names); });
  }
  template <class E>
  void ReadEnum(const std::string& key, Watched<E>& out, const EnumNames<E>& names) {
    E value = out;
    ReadEnum(key, value, names);
    out = value;
  }
  // Object references.
  void Read(const std::string& key, GameObject*& out);
  void Read(const std::string& key, Transform*& out);
  void Read(const std::string& key, std::vector<GameObject*>& out);
  template <class T>
  void ReadComponent(const std::string& key, T*& out) {
    GameObject* o = nullptr;
    Read(key, o);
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
  // Raw access for nested data a component parses itself (marks the field as read).
  const nlohmann::json* Raw(const std::string& key) { return m_Fields.Take(key); }

  // Throws ContentError when a field was never read.
  void CheckAllRead();
  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
  // "file: object "X" component Y", for messages of the component's own.
  std::string Where() const;
  const FieldPlace& Place() const { return m_Fields.Place(); }
  GameObject* Self() const { return m_Self; }

 private:
  // The field layer throws FieldError; content callers catch ContentError.
  template <class F>
  void Checked(F&& read) {
    try {
      read();
    } catch (const ContentError&) {
      throw;
    } catch (const FieldError& e) {
      throw ContentError::From(e);
    }
  }
  GameObject* Resolve(const std::string& key, const nlohmann::json& v, const std::string& path) const;

  JsonFields m_Fields;
  GameObject* m_Self;
  const ReferenceResolver* m_Resolver;
};

}  // namespace tw
