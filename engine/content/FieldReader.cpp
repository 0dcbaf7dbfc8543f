#include "engine/content/FieldReader.h"

#include <algorithm>
#include <cctype>

namespace tw {

using nlohmann::json;

FieldReader::FieldReader(const json& fields, std::string where, GameObject* self, const ReferenceResolver* resolver)
    : m_Fields(fields), m_Where(std::move(where)), m_Self(self), m_Resolver(resolver) {}

bool FieldReader::Has(const std::string& key) const { return m_Fields.is_object() && m_Fields.contains(key); }

const json* FieldReader::Take(const std::string& key) {
  if (!Has(key)) return nullptr;
  m_Read.insert(key);
  return &m_Fields.at(key);
}

std::string FieldReader::Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void FieldReader::Fail(const std::string& key, const std::string& problem) const {
  throw ContentError(m_Where + ": field \"" + key + "\" " + problem);
}

float FieldReader::Number(const std::string& key, const json& v) const {
  if (!v.is_number()) Fail(key, "must be a number");
  return v.get<float>();
}

void FieldReader::Read(const std::string& key, bool& out) {
  if (auto* v = Take(key)) {
    if (!v->is_boolean()) Fail(key, "must be true or false");
    out = v->get<bool>();
  }
}

void FieldReader::Read(const std::string& key, int& out) {
  if (auto* v = Take(key)) {
    if (!v->is_number_integer()) Fail(key, "must be a whole number");
    out = v->get<int>();
  }
}

void FieldReader::Read(const std::string& key, float& out) {
  if (auto* v = Take(key)) out = Number(key, *v);
}

void FieldReader::Read(const std::string& key, double& out) {
  if (auto* v = Take(key)) {
    if (!v->is_number()) Fail(key, "must be a number");
    out = v->get<double>();
  }
}

void FieldReader::Read(const std::string& key, std::string& out) {
  if (auto* v = Take(key)) {
    if (!v->is_string()) Fail(key, "must be a text");
    out = v->get<std::string>();
  }
}

void FieldReader::Read(const std::string& key, Vec2& out) {
  if (auto* v = Take(key)) {
    if (!v->is_array() || v->size() != 2) Fail(key, "must be [x, y]");
    out = {Number(key, (*v)[0]), Number(key, (*v)[1])};
  }
}

void FieldReader::Read(const std::string& key, Vec2i& out) {
  if (auto* v = Take(key)) {
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number_integer() || !(*v)[1].is_number_integer())
      Fail(key, "must be [x, y] whole numbers");
    out = {(*v)[0].get<int>(), (*v)[1].get<int>()};
  }
}

void FieldReader::Read(const std::string& key, Vec3& out) {
  if (auto* v = Take(key)) {
    if (!v->is_array() || v->size() != 3) Fail(key, "must be [x, y, z]");
    out = {Number(key, (*v)[0]), Number(key, (*v)[1]), Number(key, (*v)[2])};
  }
}

void FieldReader::Read(const std::string& key, Quat& out) {
  if (auto* v = Take(key)) {
    if (!v->is_array() || (v->size() != 3 && v->size() != 4)) Fail(key, "must be Euler [x, y, z] or [x, y, z, w]");
    if (v->size() == 3)
      out = Quat::Euler(Number(key, (*v)[0]), Number(key, (*v)[1]), Number(key, (*v)[2]));
    else
      out = Quat{Number(key, (*v)[0]), Number(key, (*v)[1]), Number(key, (*v)[2]), Number(key, (*v)[3])}.Normalized();
  }
}

void FieldReader::Read(const std::string& key, Color& out) {
  if (auto* v = Take(key)) {
    if (v->is_string()) {
      if (!Color::FromHex(v->get<std::string>(), out)) Fail(key, "must be a colour like \"#RRGGBB\"");
      return;
    }
    if (!v->is_array() || (v->size() != 3 && v->size() != 4)) Fail(key, "must be a colour");
    out = {Number(key, (*v)[0]), Number(key, (*v)[1]), Number(key, (*v)[2]), v->size() == 4 ? Number(key, (*v)[3]) : 1.0f};
  }
}

void FieldReader::Read(const std::string& key, std::vector<float>& out) {
  if (auto* v = Take(key)) {
    if (!v->is_array()) Fail(key, "must be a list of numbers");
    out.clear();
    for (auto& e : *v) out.push_back(Number(key, e));
  }
}

void FieldReader::Read(const std::string& key, std::vector<int>& out) {
  if (auto* v = Take(key)) {
    if (!v->is_array()) Fail(key, "must be a list of whole numbers");
    out.clear();
    for (auto& e : *v) {
      if (!e.is_number_integer()) Fail(key, "must be a list of whole numbers");
      out.push_back(e.get<int>());
    }
  }
}

void FieldReader::Read(const std::string& key, std::vector<std::string>& out) {
  if (auto* v = Take(key)) {
    if (!v->is_array()) Fail(key, "must be a list of texts");
    out.clear();
    for (auto& e : *v) {
      if (!e.is_string()) Fail(key, "must be a list of texts");
      out.push_back(e.get<std::string>());
    }
  }
}

void FieldReader::Read(const std::string& key, std::vector<Vec3>& out) {
  if (auto* v = Take(key)) {
    if (!v->is_array()) Fail(key, "must be a list of [x, y, z]");
    out.clear();
    for (auto& e : *v) {
      if (!e.is_array() || e.size() != 3) Fail(key, "must be a list of [x, y, z]");
      out.push_back({Number(key, e[0]), Number(key, e[1]), Number(key, e[2])});
    }
  }
}

void FieldReader::Read(const std::string& key, GameObject*& out) {
  if (auto* v = Take(key)) {
    if (v->is_null()) {
      out = nullptr;
      return;
    }
    if (!v->is_string()) Fail(key, "must be an object path");
    GameObject* o = m_Resolver ? m_Resolver->ResolveObject(v->get<std::string>(), m_Self) : nullptr;
    if (!o) Fail(key, "refers to \"" + v->get<std::string>() + "\", which does not exist");
    out = o;
  }
}

void FieldReader::Read(const std::string& key, Transform*& out) {
  GameObject* o = nullptr;
  bool had = Has(key);
  Read(key, o);
  if (had) out = o ? &o->GetTransform() : nullptr;
}

void FieldReader::Read(const std::string& key, std::vector<GameObject*>& out) {
  if (auto* v = Take(key)) {
    if (!v->is_array()) Fail(key, "must be a list of object paths");
    out.clear();
    for (auto& e : *v) {
      if (!e.is_string()) Fail(key, "must be a list of object paths");
      GameObject* o = m_Resolver ? m_Resolver->ResolveObject(e.get<std::string>(), m_Self) : nullptr;
      if (!o) Fail(key, "refers to \"" + e.get<std::string>() + "\", which does not exist");
      out.push_back(o);
    }
  }
}

void FieldReader::CheckAllRead() const {
  if (!m_Fields.is_object()) return;
  for (auto it = m_Fields.begin(); it != m_Fields.end(); ++it) {
    if (it.key() == "type") continue;
    if (!m_Read.count(it.key())) Fail(it.key(), "is not a field of this component");
  }
}

}  // namespace tw
