#pragma once
// Reads catalogue records field by field from JSON, writing down every missing, mistyped or
// unknown field as a problem instead of stopping at the first one. The typed reads are the JSON
// field layer's (engine/json/JsonFields.h), collecting under its strict rules; the catalogue's own
// records (grid layouts, looks, curves) are read here on top of it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Math.h"
#include "game/core/Catalogue.h"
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
    if (!m_Fields.Has(name)) {
      Problem(name, "is missing");
      return;
    }
    Opt(name, out);
  }
  // An optional field: absent keeps `out`; mistyped is a problem.
  template <class T>
  void Opt(const char* name, T& out) {
    if (const Json* v = m_Fields.Take(name)) Convert(*v, m_Fields.PathOf(name), out);
  }
  // Reports members nobody read (typos in the content). Members starting with "_" are comments.
  void Finish();

  bool IsObject() const { return m_Fields.IsObject(); }
  // A problem with a member of this record (`field` relative to it).
  void Problem(const std::string& field, const std::string& message);
  std::vector<CatalogueProblem>& Problems() { return m_Problems; }

 private:
  // Whatever the field layer reads (numbers, texts, vectors, colours, lists of them).
  template <class T>
  void Convert(const Json& v, const std::string& field, T& out) {
    tw::ReadValue(v, out, m_Fields, field);
  }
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
  void Convert(const Json& v, const std::string& field, std::vector<tw::Gradient>& out);

  CatalogueReader Nested(const Json& v, const std::string& field);

  std::vector<CatalogueProblem>& m_Problems;
  tw::OrderedJsonFields m_Fields;
};

}  // namespace tillwick
