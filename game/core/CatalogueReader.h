#pragma once
// Reads catalogue records field by field from JSON, writing down every missing, mistyped or
// unknown field as a problem instead of stopping at the first one.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "game/core/Catalogue.h"
#include "engine/runtime/Curve.h"
#include "game/core/GridLayout.h"

namespace tillwick {

using Json = nlohmann::ordered_json;

class CatalogueReader {
 public:
  CatalogueReader(const Json& object, std::string file, std::string record, std::vector<CatalogueProblem>& problems,
                  std::string prefix = "");

  // A required field: missing or mistyped fields are problems and leave `out` as it was.
  template <class T>
  void Req(const char* name, T& out) {
    Read(name, out, true);
  }
  // An optional field: absent keeps `out`; mistyped is a problem.
  template <class T>
  void Opt(const char* name, T& out) {
    Read(name, out, false);
  }
  // Reports members nobody read (typos in the content). Members starting with "_" are comments.
  void Finish();

  bool IsObject() const { return m_Object.is_object(); }
  void Problem(const std::string& field, const std::string& message);
  const std::string& File() const { return m_File; }
  const std::string& Record() const { return m_Record; }
  std::vector<CatalogueProblem>& Problems() { return m_Problems; }

 private:
  template <class T>
  void Read(const char* name, T& out, bool required) {
    m_Used.insert(name);
    if (!m_Object.is_object() || !m_Object.contains(name)) {
      if (required) Problem(m_Prefix + name, "missing");
      return;
    }
    Convert(m_Object.at(name), m_Prefix + name, out);
  }

  void Convert(const Json& v, const std::string& field, int& out);
  void Convert(const Json& v, const std::string& field, float& out);
  void Convert(const Json& v, const std::string& field, bool& out);
  void Convert(const Json& v, const std::string& field, std::string& out);
  void Convert(const Json& v, const std::string& field, tw::Vec2& out);
  void Convert(const Json& v, const std::string& field, tw::Vec2i& out);
  void Convert(const Json& v, const std::string& field, tw::Vec3& out);
  void Convert(const Json& v, const std::string& field, tw::Color& out);
  void Convert(const Json& v, const std::string& field, DisplayType& out);
  void Convert(const Json& v, const std::string& field, BoxSize& out);
  void Convert(const Json& v, const std::string& field, CheckoutType& out);
  void Convert(const Json& v, const std::string& field, ProductSO::ProductCategory& out);
  void Convert(const Json& v, const std::string& field, tw::ShapeKind& out);
  void Convert(const Json& v, const std::string& field, GridLayout& out);
  void Convert(const Json& v, const std::string& field, BoxGridLayout& out);
  void Convert(const Json& v, const std::string& field, ProductLook& out);
  void Convert(const Json& v, const std::string& field, FurnitureLook& out);
  void Convert(const Json& v, const std::string& field, tw::AnimationCurve& out);
  void Convert(const Json& v, const std::string& field, tw::Gradient& out);
  void Convert(const Json& v, const std::string& field, std::vector<int>& out);
  void Convert(const Json& v, const std::string& field, std::vector<tw::Gradient>& out);

  CatalogueReader Nested(const Json& v, const std::string& field);
  void Wrong(const std::string& field, const char* expected);

  const Json& m_Object;
  std::string m_File, m_Record, m_Prefix;
  std::vector<CatalogueProblem>& m_Problems;
  std::set<std::string> m_Used;
};

}  // namespace tillwick
