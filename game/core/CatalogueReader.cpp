#include "game/core/CatalogueReader.h"

#include "engine/graphics/ArtKit.h"

#include <cmath>
#include <limits>

namespace tillwick {

CatalogueReader::CatalogueReader(const Json& object, std::string file, std::string record,
                                 std::vector<CatalogueProblem>& problems, std::string prefix)
    : m_Object(object), m_File(std::move(file)), m_Record(std::move(record)), m_Prefix(std::move(prefix)),
      m_Problems(problems) {
  if (!m_Object.is_object()) Problem(m_Prefix.empty() ? "" : m_Prefix.substr(0, m_Prefix.size() - 1), "not an object");
}

void CatalogueReader::Problem(const std::string& field, const std::string& message) {
  m_Problems.push_back({m_File, m_Record, field, message});
}

void CatalogueReader::Wrong(const std::string& field, const char* expected) {
  Problem(field, std::string("expected ") + expected);
}

void CatalogueReader::Finish() {
  if (!m_Object.is_object()) return;
  for (auto it = m_Object.begin(); it != m_Object.end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '_') continue;
    if (!m_Used.count(key)) Problem(m_Prefix + key, "unknown field");
  }
}

CatalogueReader CatalogueReader::Nested(const Json& v, const std::string& field) {
  return CatalogueReader(v, m_File, m_Record, m_Problems, field + ".");
}

void CatalogueReader::Convert(const Json& v, const std::string& field, int& out) {
  if (v.is_number_integer()) {
    auto i = v.get<long long>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
      out = int(i);
      return;
    }
  }
  Wrong(field, "a whole number");
}

void CatalogueReader::Convert(const Json& v, const std::string& field, float& out) {
  if (v.is_number() && std::isfinite(v.get<double>())) {
    out = float(v.get<double>());
    return;
  }
  Wrong(field, "a number");
}

void CatalogueReader::Convert(const Json& v, const std::string& field, bool& out) {
  if (v.is_boolean()) out = v.get<bool>();
  else Wrong(field, "true or false");
}

void CatalogueReader::Convert(const Json& v, const std::string& field, std::string& out) {
  if (v.is_string()) out = v.get<std::string>();
  else Wrong(field, "a text");
}

namespace {
// Vectors are written as arrays ([x, y, z]) or as objects ({"x": .., "y": .., "z": ..}).
template <class F>
bool ReadComponents(const Json& v, const char* const* names, int count, F&& set) {
  if (v.is_array()) {
    if (int(v.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
      if (!v[size_t(i)].is_number()) return false;
      set(i, v[size_t(i)].get<double>());
    }
    return true;
  }
  if (v.is_object()) {
    if (int(v.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
      if (!v.contains(names[i]) || !v.at(names[i]).is_number()) return false;
      set(i, v.at(names[i]).get<double>());
    }
    return true;
  }
  return false;
}
const char* const kXYZW[] = {"x", "y", "z", "w"};
const char* const kRGBA[] = {"r", "g", "b", "a"};
}  // namespace

void CatalogueReader::Convert(const Json& v, const std::string& field, tw::Vec2& out) {
  tw::Vec2 r;
  if (ReadComponents(v, kXYZW, 2, [&](int i, double d) { (i == 0 ? r.x : r.y) = float(d); })) out = r;
  else Wrong(field, "two numbers");
}

void CatalogueReader::Convert(const Json& v, const std::string& field, tw::Vec2i& out) {
  tw::Vec2i r;
  bool whole = true;
  bool ok = ReadComponents(v, kXYZW, 2, [&](int i, double d) {
    if (d != std::floor(d)) whole = false;
    (i == 0 ? r.x : r.y) = int(d);
  });
  if (ok && whole) out = r;
  else Wrong(field, "two whole numbers");
}

void CatalogueReader::Convert(const Json& v, const std::string& field, tw::Vec3& out) {
  tw::Vec3 r;
  if (ReadComponents(v, kXYZW, 3, [&](int i, double d) { r[i] = float(d); })) out = r;
  else Wrong(field, "three numbers");
}

void CatalogueReader::Convert(const Json& v, const std::string& field, tw::Color& out) {
  if (v.is_string()) {
    tw::Color c;
    if (tw::Color::FromHex(v.get<std::string>(), c)) out = c;
    else Wrong(field, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  tw::Color c;
  float* parts[] = {&c.r, &c.g, &c.b, &c.a};
  bool ok = ReadComponents(v, kRGBA, 4, [&](int i, double d) { *parts[i] = float(d); }) ||
            (c = tw::Color{}, ReadComponents(v, kRGBA, 3, [&](int i, double d) { *parts[i] = float(d); }));
  if (ok) out = c;
  else Wrong(field, "a colour");
}

namespace {
template <class E, class FromName>
bool ReadEnum(const Json& v, int count, FromName fromName, E& out) {
  if (v.is_string()) {
    auto e = fromName(v.get<std::string>());
    if (!e) return false;
    out = *e;
    return true;
  }
  if (v.is_number_integer()) {
    auto i = v.get<long long>();
    if (i < 0 || i >= count) return false;
    out = E(int(i));
    return true;
  }
  return false;
}
std::optional<ProductSO::ProductCategory> CategoryFromName(const std::string& n) {
  for (int i = 0; i < 4; ++i)
    if (n == ProductCategoryName(ProductSO::ProductCategory(i))) return ProductSO::ProductCategory(i);
  return std::nullopt;
}
std::optional<tw::ShapeKind> ShapeFromName(const std::string& n) {
  static const char* const names[] = {"BOX", "CYLINDER", "SPHERE", "CAPSULE", "PLANE", "CONE"};
  for (int i = 0; i < 6; ++i)
    if (n == names[i]) return tw::ShapeKind(i);
  return std::nullopt;
}
}  // namespace

void CatalogueReader::Convert(const Json& v, const std::string& field, DisplayType& out) {
  if (!ReadEnum(v, 4, DisplayTypeFromName, out)) Wrong(field, "FREEZER, FRIDGE, CRATE or SHELF");
}
void CatalogueReader::Convert(const Json& v, const std::string& field, BoxSize& out) {
  if (!ReadEnum(v, kBoxSizeCount, BoxSizeFromName, out)) Wrong(field, "a box size such as \"_20x20x20\"");
}
void CatalogueReader::Convert(const Json& v, const std::string& field, CheckoutType& out) {
  if (!ReadEnum(v, 2, CheckoutTypeFromName, out)) Wrong(field, "MANUAL or SELF_CHECKOUT");
}
void CatalogueReader::Convert(const Json& v, const std::string& field, ProductSO::ProductCategory& out) {
  if (!ReadEnum(v, 4, CategoryFromName, out)) Wrong(field, "EDIBLE, DRINK, CLEANING or BOOK");
}
void CatalogueReader::Convert(const Json& v, const std::string& field, tw::ShapeKind& out) {
  if (!ReadEnum(v, 6, ShapeFromName, out)) Wrong(field, "BOX, CYLINDER, SPHERE, CAPSULE, PLANE or CONE");
}

void CatalogueReader::Convert(const Json& v, const std::string& field, GridLayout& out) {
  CatalogueReader r = Nested(v, field);
  if (!r.IsObject()) return;
  r.Req("boxSize", out.boxSize);
  r.Req("productCount", out.productCount);
  r.Req("firstObjectPosition", out.firstObjectPosition);
  r.Opt("productAngles", out.productAngles);
  r.Req("spacing", out.spacing);
  r.Req("productPlacement", out.productPlacement);
  r.Opt("scaleMultiplier", out.scaleMultiplier);
  r.Finish();
}

void CatalogueReader::Convert(const Json& v, const std::string& field, BoxGridLayout& out) {
  CatalogueReader r = Nested(v, field);
  if (!r.IsObject()) return;
  r.Req("boxSize", out.boxSize);
  r.Req("boxCount", out.boxCount);
  r.Req("firstBoxPosition", out.firstBoxPosition);
  r.Opt("boxAngle", out.boxAngle);
  r.Req("spacing", out.spacing);
  r.Req("itemPlacement", out.itemPlacement);
  r.Opt("scaleMultiplier", out.scaleMultiplier);
  r.Finish();
}

void CatalogueReader::Convert(const Json& v, const std::string& field, ProductLook& out) {
  CatalogueReader r = Nested(v, field);
  if (!r.IsObject()) return;
  r.Req("Shape", out.Shape);
  r.Opt("Model", out.Model);
  tw::kit::ProductModel model;
  if (!out.Model.empty() && !tw::kit::ParseProductModel(out.Model, model))
    r.Problem(field + ".Model", "must be CARTON, BOX, BOTTLE, CAN, JAR, TUB, BAG or FRUIT");
  r.Req("Size", out.Size);
  r.Req("BodyColor", out.BodyColor);
  out.LabelColor = out.BodyColor;
  out.CapColor = out.BodyColor;
  r.Opt("LabelColor", out.LabelColor);
  r.Opt("CapColor", out.CapColor);
  r.Finish();
}

void CatalogueReader::Convert(const Json& v, const std::string& field, FurnitureLook& out) {
  CatalogueReader r = Nested(v, field);
  if (!r.IsObject()) return;
  r.Req("Size", out.Size);
  r.Req("BodyColor", out.BodyColor);
  out.TrimColor = out.BodyColor;
  r.Opt("TrimColor", out.TrimColor);
  r.Opt("SlotColumns", out.SlotColumns);
  r.Opt("SlotRows", out.SlotRows);
  r.Opt("SlotSize", out.SlotSize);
  r.Finish();
}

// Curves and gradients in the engine's own JSON forms (see engine/runtime/Curve.h).
void CatalogueReader::Convert(const Json& v, const std::string& field, tw::AnimationCurve& out) {
  std::string error;
  if (!tw::AnimationCurve::FromJson(nlohmann::json::parse(v.dump()), out, &error)) Problem(field, "not a curve: " + error);
}

void CatalogueReader::Convert(const Json& v, const std::string& field, tw::Gradient& out) {
  std::string error;
  if (!tw::Gradient::FromJson(nlohmann::json::parse(v.dump()), out, &error)) Problem(field, "not a gradient: " + error);
}

void CatalogueReader::Convert(const Json& v, const std::string& field, std::vector<int>& out) {
  if (!v.is_array()) return Wrong(field, "a list of whole numbers");
  std::vector<int> values;
  for (size_t i = 0; i < v.size(); ++i) {
    int x = 0;
    size_t before = m_Problems.size();
    Convert(v[i], field + "[" + std::to_string(i) + "]", x);
    if (m_Problems.size() != before) return;
    values.push_back(x);
  }
  out = std::move(values);
}

void CatalogueReader::Convert(const Json& v, const std::string& field, std::vector<tw::Gradient>& out) {
  if (!v.is_array()) return Wrong(field, "a list of gradients");
  std::vector<tw::Gradient> values(v.size());
  for (size_t i = 0; i < v.size(); ++i) Convert(v[i], field + "[" + std::to_string(i) + "]", values[i]);
  out = std::move(values);
}

}  // namespace tillwick
