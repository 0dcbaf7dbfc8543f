/*
 * Turns JSON members into the catalogue's own types. Req and Opt choose a Convert overload by the
 * type of the target: enumerations go through name tables, composite records through a nested
 * reader, curves and gradients through the engine's parsers. Failures are collected in one shared
 * list, so reading goes on after each of them. A reader must be finished after its last read, as
 * that is when untouched members are reported.
 */
#include "game/core/CatalogueReader.h"

#include "engine/graphics/ArtKit.h"

namespace tillwick {

// The problem list is held by reference and must outlive the reader; nested readers write to the
// same list. The prefix is put before member names and is empty for a record that is not nested.
CatalogueReader::CatalogueReader(const Json& object, std::string file, std::string record,
                                 std::vector<CatalogueProblem>& problems, std::string prefix)
    : m_Problems(problems),
      m_Fields(object, {std::move(file), std::move(record)}, tw::FieldRules::Collecting(problems), std::move(prefix)) {}

void CatalogueReader::Problem(const std::string& field, const std::string& message) { m_Fields.Fail(field, message); }

void CatalogueReader::Finish() { m_Fields.Finish("this record"); }

// Keeps the file and record of the outer reader and extends the path, so the member Size inside
// Look is named "Look.Size".
CatalogueReader CatalogueReader::Nested(const Json& v, const std::string& field) {
  return CatalogueReader(v, m_Fields.Place().File, m_Fields.Place().Object, m_Problems, field + ".");
}

namespace {

// Builds the table by casting 0 to count - 1 to the enumeration, so its values must run from zero
// without gaps. For DisplayType, a count of 4 covers FREEZER (0) to SHELF (3). A new enumerator
// stays unknown to the reader until the count is raised.
template <class E>
tw::EnumNames<E> NamesOf(int count, const char* (*name)(E)) {
  tw::EnumNames<E> names;
  for (int i = 0; i < count; ++i) names.emplace_back(name(E(i)), E(i));
  return names;
}

const char* ShapeName(tw::ShapeKind k) {
  // Indexed by the enumeration's value, so the order must follow tw::ShapeKind and the length must
  // match the count of 6 passed to NamesOf below.
  static const char* const names[] = {"BOX", "CYLINDER", "SPHERE", "CAPSULE", "PLANE", "CONE"};
  return names[int(k)];
}

}  // namespace

void CatalogueReader::Convert(const Json& v, const std::string& field, DisplayType& out) {
  // The table is static, so it is built once, on the first read of this type.
  static const auto names = NamesOf<DisplayType>(4, DisplayTypeName);
  tw::ReadEnumValue(v, out, names, m_Fields, field);
}
void CatalogueReader::Convert(const Json& v, const std::string& field, BoxSize& out) {
  static const auto names = NamesOf<BoxSize>(kBoxSizeCount, BoxSizeName);
  tw::ReadEnumValue(v, out, names, m_Fields, field);
}
void CatalogueReader::Convert(const Json& v, const std::string& field, CheckoutType& out) {
  static const auto names = NamesOf<CheckoutType>(2, CheckoutTypeName);
  tw::ReadEnumValue(v, out, names, m_Fields, field);
}
void CatalogueReader::Convert(const Json& v, const std::string& field, ProductSO::ProductCategory& out) {
  static const auto names = NamesOf<ProductSO::ProductCategory>(4, ProductCategoryName);
  tw::ReadEnumValue(v, out, names, m_Fields, field);
}
void CatalogueReader::Convert(const Json& v, const std::string& field, tw::ShapeKind& out) {
  static const auto names = NamesOf<tw::ShapeKind>(6, ShapeName);
  tw::ReadEnumValue(v, out, names, m_Fields, field);
}

void CatalogueReader::Convert(const Json& v, const std::string& field, GridLayout& out) {
  CatalogueReader r = Nested(v, field);
  // Without an object there are no members to read, and going on would add a missing-field problem
  // for each required one.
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
  // Only the check matters here: the parsed model is dropped and the record keeps the text. An
  // empty text passes, as Model is optional.
  tw::kit::ProductModel model;
  if (!out.Model.empty() && !tw::kit::ParseProductModel(out.Model, model))
    r.Problem(field + ".Model", "must be CARTON, BOX, BOTTLE, CAN, JAR, TUB, BAG or FRUIT");
  r.Req("Size", out.Size);
  r.Req("BodyColor", out.BodyColor);
  // Must stand after the read of BodyColor and before the optional reads. With a red body and only
  // CapColor given as white, the label comes out red and the cap white.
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
  // The reader works on ordered JSON while FromJson takes the plain type, so the value is written
  // out as text and parsed again.
  if (!tw::AnimationCurve::FromJson(nlohmann::json::parse(v.dump()), out, &error))
    m_Fields.Report(field, "is not a curve: " + error);
}

void CatalogueReader::Convert(const Json& v, const std::string& field, tw::Gradient& out) {
  std::string error;
  if (!tw::Gradient::FromJson(nlohmann::json::parse(v.dump()), out, &error))
    m_Fields.Report(field, "is not a gradient: " + error);
}

void CatalogueReader::Convert(const Json& v, const std::string& field, std::vector<tw::Gradient>& out) {
  if (!v.is_array()) return m_Fields.Report(field, "must be a list of gradients");
  // Collected aside and moved over as a whole. A faulty entry keeps its slot as a default
  // gradient, so the positions still match the file; the third entry is reported with "[2]" after
  // the field.
  std::vector<tw::Gradient> values(v.size());
  for (size_t i = 0; i < v.size(); ++i) Convert(v[i], field + "[" + std::to_string(i) + "]", values[i]);
  out = std::move(values);
}

}  // namespace tillwick
