/*
 * Resolves object references for component fields and turns field problems into ContentError with
 * file, object and field path. The Read overloads take the JSON value, and Resolve checks it and
 * asks the resolver for the object.
 */
#include "engine/content/FieldReader.h"

namespace tw {

using nlohmann::json;

FieldReader::FieldReader(const json& fields, FieldPlace place, GameObject* self, const ReferenceResolver* resolver)
    : m_Fields(fields, std::move(place), FieldRules::StrictRules()),
      m_Self(self),
      m_Resolver(resolver) {
  // The type key selects the component and is no field of it, so it is excused from the unread
  // check.
  m_Fields.Skip("type");
}

void FieldReader::Fail(const std::string& key, const std::string& problem) const {
  const FieldPlace& p = m_Fields.Place();
  throw ContentError(FieldProblem{p.File, p.Object, m_Fields.PathOf(key), problem});
}

std::string FieldReader::Where() const { return FieldProblem{Place().File, Place().Object, "", ""}.ToString(); }

void FieldReader::CheckAllRead() {
  Checked([&] { m_Fields.Finish("this component"); });
}

GameObject* FieldReader::Resolve(const std::string& key, const json& v, const std::string& path) const {
  if (!v.is_string()) Fail(key, "must be an object path");
  // Without a resolver each reference fails just as an unknown path does.
  GameObject* o = m_Resolver ? m_Resolver->ResolveObject(v.get<std::string>(), m_Self) : nullptr;
  // Thrown here rather than through Fail, because the path is already complete and may carry a
  // list index such as [2].
  if (!o) throw ContentError(FieldProblem{Place().File, Place().Object, path,
                                          "refers to \"" + v.get<std::string>() + "\", which does not exist"});
  return o;
}

void FieldReader::Read(const std::string& key, GameObject*& out) {
  if (const json* v = m_Fields.Take(key)) {
    // An explicit null clears the reference; an absent key keeps it.
    if (v->is_null()) {
      out = nullptr;
      return;
    }
    out = Resolve(key, *v, m_Fields.PathOf(key));
  }
}

void FieldReader::Read(const std::string& key, Transform*& out) {
  // Without this test an absent key would leave o null and wipe the default.
  if (!Has(key)) return;
  GameObject* o = nullptr;
  Read(key, o);
  out = o ? &o->GetTransform() : nullptr;
}

void FieldReader::Read(const std::string& key, std::vector<GameObject*>& out) {
  if (const json* v = m_Fields.Take(key)) {
    if (!v->is_array()) Fail(key, "must be a list of object paths");
    // Collected aside, so a bad element leaves the caller's list unchanged. A null element is an
    // error here.
    std::vector<GameObject*> found;
    for (size_t i = 0; i < v->size(); ++i) found.push_back(Resolve(key, (*v)[i], m_Fields.PathOf(key) + "[" + std::to_string(i) + "]"));
    out = std::move(found);
  }
}

}  // namespace tw
