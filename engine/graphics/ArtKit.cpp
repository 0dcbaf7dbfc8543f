/*
 * Keeps the program-wide tables of textures, labels and materials, and turns product models and
 * shapes into simple geometry. BuildProduct adds several ShapeRenderers to one object and gives
 * the front or wrapped band a texture name made of the label prefix and a key. IsLabelTexture
 * takes that key back out of the name, and FindLabel looks up what SetLabel stored under it.
 * ColliderBoxes works the other way, from a finished shape to the boxes that stand for it in
 * collisions.
 */
#include "engine/graphics/ArtKit.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"

namespace tw::kit {
namespace {

struct LabelStore {
  std::map<std::string, Label> Labels;
  unsigned long Version = 0;
};
// Built on first call, so it is ready even when used while other statics are being initialised.
LabelStore& Labels() {
  static LabelStore s;
  return s;
}
std::map<std::string, Material>& Materials() {
  static std::map<std::string, Material> m;
  return m;
}

ShapeRenderer* Part(GameObject& o, ShapeKind kind, Vec3 size, Vec3 offset, Color color) {
  auto* r = o.AddComponent<ShapeRenderer>();
  r->Kind = kind;
  r->Size = size;
  r->Offset = offset;
  r->BaseColor = color;
  return r;
}

// The printed band: the label texture when there is one, else the band's plain colour.
void Print(ShapeRenderer* band, const ProductColors& c, const std::string& key) {
  if (key.empty()) {
    band->BaseColor = c.Band;
    return;
  }
  // White replaces the band colour the part was created with, so that colour does not mix into the
  // label.
  band->BaseColor = Color::White();
  band->Texture = std::string(kLabelPrefix) + key;
}

}  // namespace

const std::vector<TextureInfo>& Textures() {
  // Layer order is the render side's; add new textures at the end.
  static const std::vector<TextureInfo> t = {
      {"tiles", 0.8f, TextureMapping::TILED},     {"wood", 1.2f, TextureMapping::TILED},
      {"metal", 0.6f, TextureMapping::TILED},     {"cardboard", 1.0f, TextureMapping::FIT},
      {"plaster", 2.5f, TextureMapping::TILED},   {"glass", 1.0f, TextureMapping::FIT},
      {"concrete", 2.0f, TextureMapping::TILED},  {"brick", 1.2f, TextureMapping::TILED},
      {"asphalt", 3.0f, TextureMapping::TILED},   {"paving", 1.2f, TextureMapping::TILED},
      {"planks", 1.6f, TextureMapping::TILED},    {"roof", 1.0f, TextureMapping::TILED},
  };
  return t;
}

const TextureInfo* FindTexture(const std::string& name) {
  for (const TextureInfo& t : Textures())
    if (t.Name == name) return &t;
  return nullptr;
}

// The name must be longer than the prefix, so a bare prefix with no key is refused. The key is
// written only on success and may be null when just the test is wanted.
bool IsLabelTexture(const std::string& name, std::string* key) {
  const std::string prefix = kLabelPrefix;
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  if (key) *key = name.substr(prefix.size());
  return true;
}

// Passes a label name by its form alone, so content may refer to a label that has not been set
// yet.
bool IsKnownTexture(const std::string& name) { return FindTexture(name) || IsLabelTexture(name); }

void SetLabel(const std::string& key, const Label& label) {
  LabelStore& s = Labels();
  auto it = s.Labels.find(key);
  // Setting an equal label again leaves the version alone, so whoever compares versions does no
  // needless work.
  if (it != s.Labels.end() && it->second == label) return;
  s.Labels[key] = label;
  ++s.Version;
}

// The pointer survives later SetLabel calls, since map entries stay in place, but a new label
// under the same key changes what it points to.
const Label* FindLabel(const std::string& key) {
  auto& l = Labels().Labels;
  auto it = l.find(key);
  return it == l.end() ? nullptr : &it->second;
}

unsigned long LabelsVersion() { return Labels().Version; }

std::vector<std::string> LabelKeys() {
  std::vector<std::string> keys;
  for (auto& [k, v] : Labels().Labels) keys.push_back(k);
  return keys;
}

// Swaps the whole table, so pointers obtained earlier from FindMaterial must not be kept across
// this call.
void SetMaterials(std::map<std::string, Material> materials) { Materials() = std::move(materials); }

const Material* FindMaterial(const std::string& name) {
  auto& m = Materials();
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

bool ParseProductModel(const std::string& name, ProductModel& out) {
  // FRUIT must stay the last enumerator, or models after it are never matched. The match is
  // case-sensitive, and a failed one leaves out untouched.
  for (int i = 0; i <= int(ProductModel::FRUIT); ++i)
    if (name == ProductModelName(ProductModel(i))) {
      out = ProductModel(i);
      return true;
    }
  return false;
}

const char* ProductModelName(ProductModel model) {
  // Indexed by the enumerator's value, so the order here must follow the enum.
  static const char* kNames[] = {"CARTON", "BOX", "BOTTLE", "CAN", "JAR", "TUB", "BAG", "FRUIT"};
  return kNames[int(model)];
}

ProductModel ModelForShape(ShapeKind shape) {
  switch (shape) {
    case ShapeKind::CYLINDER: return ProductModel::CAN;
    case ShapeKind::SPHERE: return ProductModel::FRUIT;
    case ShapeKind::CAPSULE: return ProductModel::BOTTLE;
    default: return ProductModel::BOX;
  }
}

// Parts stand on the object's origin and rise to s.y, with the label facing +z. Heights are
// fractions of s.y that stack without gaps: the carton's body is 0.86 high centred at 0.43, so it
// ends at 0.86, where the ridge (0.14 centred at 0.93) begins and runs to 1. Changing one fraction
// means moving its neighbours.
std::vector<ShapeRenderer*> BuildProduct(GameObject& o, ProductModel model, Vec3 s, const ProductColors& c,
                                         const std::string& key) {
  std::vector<ShapeRenderer*> parts;
  auto add = [&](ShapeKind kind, Vec3 size, Vec3 offset, Color color) {
    parts.push_back(Part(o, kind, size, offset, color));
    return parts.back();
  };
  const float front = s.z * 0.5f;
  switch (model) {
    case ProductModel::CARTON: {
      // A gable-topped carton: the body, its folded ridge, the label on the front.
      ShapeRenderer* body = add(ShapeKind::BEVEL_BOX, {s.x, s.y * 0.86f, s.z}, {0, s.y * 0.43f, 0}, c.Body);
      body->Bevel = std::min(s.x, s.z) * 0.06f;
      add(ShapeKind::BOX, {s.x * 0.96f, s.y * 0.14f, s.z * 0.18f}, {0, s.y * 0.93f, 0}, c.Cap);
      // The label is 0.003 thick and centred 0.0015 beyond the front, so its back touches the body
      // and its face stands clear of it.
      Print(add(ShapeKind::BOX, {s.x * 0.9f, s.y * 0.46f, 0.003f}, {0, s.y * 0.44f, front + 0.0015f}, c.Band), c, key);
      break;
    }
    case ProductModel::BOX: {
      ShapeRenderer* body = add(ShapeKind::BEVEL_BOX, s, {0, s.y * 0.5f, 0}, c.Body);
      body->Bevel = std::min({s.x, s.y, s.z}) * 0.08f;
      Print(add(ShapeKind::BOX, {s.x * 0.9f, s.y * 0.56f, 0.003f}, {0, s.y * 0.52f, front + 0.0015f}, c.Band), c, key);
      break;
    }
    case ProductModel::BOTTLE: {
      // From the bottom up, body, shoulder, neck and cap meet at 0.62, 0.72 and 0.92 of the
      // height. The band is 2% wider than the body so that it shows around it.
      add(ShapeKind::CYLINDER, {s.x, s.y * 0.62f, s.z}, {0, s.y * 0.31f, 0}, c.Body);
      add(ShapeKind::CYLINDER, {s.x * 0.72f, s.y * 0.1f, s.z * 0.72f}, {0, s.y * 0.67f, 0}, c.Body);
      add(ShapeKind::CYLINDER, {s.x * 0.36f, s.y * 0.2f, s.z * 0.36f}, {0, s.y * 0.82f, 0}, c.Body);
      add(ShapeKind::CYLINDER, {s.x * 0.42f, s.y * 0.08f, s.z * 0.42f}, {0, s.y * 0.96f, 0}, c.Cap);
      Print(add(ShapeKind::CYLINDER, {s.x * 1.02f, s.y * 0.3f, s.z * 1.02f}, {0, s.y * 0.32f, 0}, c.Band), c, key);
      break;
    }
    case ProductModel::CAN: {
      add(ShapeKind::CYLINDER, {s.x * 0.94f, s.y * 0.06f, s.z * 0.94f}, {0, s.y * 0.03f, 0}, c.Cap);
      add(ShapeKind::CYLINDER, {s.x, s.y * 0.86f, s.z}, {0, s.y * 0.49f, 0}, c.Body);
      add(ShapeKind::CYLINDER, {s.x * 0.9f, s.y * 0.08f, s.z * 0.9f}, {0, s.y * 0.96f, 0}, c.Cap);
      Print(add(ShapeKind::CYLINDER, {s.x * 1.01f, s.y * 0.62f, s.z * 1.01f}, {0, s.y * 0.49f, 0}, c.Band), c, key);
      break;
    }
    case ProductModel::JAR: {
      ShapeRenderer* body = add(ShapeKind::CAPSULE, {s.x, s.y * 0.84f, s.z}, {0, s.y * 0.42f, 0}, c.Body);
      (void)body;
      add(ShapeKind::CYLINDER, {s.x * 0.86f, s.y * 0.16f, s.z * 0.86f}, {0, s.y * 0.92f, 0}, c.Cap);
      Print(add(ShapeKind::CYLINDER, {s.x * 1.01f, s.y * 0.4f, s.z * 1.01f}, {0, s.y * 0.42f, 0}, c.Band), c, key);
      break;
    }
    case ProductModel::TUB: {
      // The body is narrower than the lid, so the band at 0.96 wraps the body and still stays
      // inside the lid's rim.
      add(ShapeKind::CYLINDER, {s.x * 0.94f, s.y * 0.86f, s.z * 0.94f}, {0, s.y * 0.43f, 0}, c.Body);
      add(ShapeKind::CYLINDER, {s.x, s.y * 0.14f, s.z}, {0, s.y * 0.93f, 0}, c.Cap);
      Print(add(ShapeKind::CYLINDER, {s.x * 0.96f, s.y * 0.44f, s.z * 0.96f}, {0, s.y * 0.42f, 0}, c.Band), c, key);
      break;
    }
    case ProductModel::BAG: {
      ShapeRenderer* body = add(ShapeKind::BEVEL_BOX, {s.x, s.y * 0.9f, s.z}, {0, s.y * 0.45f, 0}, c.Body);
      body->Bevel = std::min(s.x, s.z) * 0.3f;
      add(ShapeKind::BOX, {s.x * 0.96f, s.y * 0.1f, s.z * 0.25f}, {0, s.y * 0.95f, 0}, c.Cap);
      Print(add(ShapeKind::BOX, {s.x * 0.72f, s.y * 0.42f, 0.003f}, {0, s.y * 0.46f, front + 0.0015f}, c.Band), c, key);
      break;
    }
    case ProductModel::FRUIT: {
      // A small cluster, as fruit lies in a crate: three below, one resting on top.
      float d = std::min(s.x, s.z) * 0.52f;
      // The fruit's diameter, limited by footprint and height. For a size of 0.3 x 0.2 x 0.3, d is
      // 0.156 but the height allows 0.11, so h is 0.11. This model has no band, so the key and
      // band colour go unused.
      float h = std::min(d, s.y * 0.55f);
      for (int i = 0; i < 3; ++i) {
        float a = 2.0f * kPi * float(i) / 3.0f;
        // Half a fruit is taken off the ring's radius, which keeps the spheres within the
        // footprint.
        add(ShapeKind::SPHERE, {h, h, h}, {std::cos(a) * (s.x * 0.5f - h * 0.5f), h * 0.5f, std::sin(a) * (s.z * 0.5f - h * 0.5f)},
            c.Body);
      }
      // The first limit keeps the top fruit from rising above s.y when the product is low.
      add(ShapeKind::SPHERE, {h, h, h}, {0, std::min(s.y - h * 0.5f, h * 1.2f), 0}, c.Body);
      add(ShapeKind::CYLINDER, {h * 0.12f, h * 0.2f, h * 0.12f}, {0, std::min(s.y, h * 1.8f), 0}, c.Cap);
      break;
    }
  }
  return parts;
}

std::vector<ColliderBox> ColliderBoxes(const ShapeRenderer& s) {
  Vec3 c = s.Offset, z = s.Size, h = z * 0.5f;
  if (s.Kind == ShapeKind::FRAME) {
    // At half the smallest side opposite rails meet, so a thicker rail is cut to that: a 1 x 1 x
    // 0.1 frame with rail 0.2 gets 0.05.
    float r = std::clamp(s.Rail.Get(), 0.005f, std::min({z.x, z.y, z.z}) * 0.5f);
    std::vector<ColliderBox> out;
    // Four sign pairs times three axes give the twelve edges. Each bar is pulled in by half its
    // thickness to keep its outer face on the frame's bounds, and runs full length, so bars
    // overlap at the corners.
    for (float a : {-1.0f, 1.0f})
      for (float b : {-1.0f, 1.0f}) {
        out.push_back({c + Vec3{0, a * (h.y - r * 0.5f), b * (h.z - r * 0.5f)}, {z.x, r, r}});
        out.push_back({c + Vec3{a * (h.x - r * 0.5f), 0, b * (h.z - r * 0.5f)}, {r, z.y, r}});
        out.push_back({c + Vec3{a * (h.x - r * 0.5f), b * (h.y - r * 0.5f), 0}, {r, r, z.z}});
      }
    return out;
  }
  Vec2 cut = s.Cutout, at = s.CutoutOffset;
  if (s.Kind == ShapeKind::PANEL && cut.x > 0 && cut.y > 0) {
    // The hole, kept inside the panel; the four pieces around it (empty ones left out).
    float x0 = std::clamp(at.x - cut.x * 0.5f, -h.x, h.x);
    float x1 = std::clamp(at.x + cut.x * 0.5f, -h.x, h.x);
    float y0 = std::clamp(at.y - cut.y * 0.5f, -h.y, h.y);
    float y1 = std::clamp(at.y + cut.y * 0.5f, -h.y, h.y);
    std::vector<ColliderBox> out;
    auto piece = [&](float ax, float bx, float ay, float by) {
      // Strips of a millimetre or less are dropped, as when the hole reaches the panel's edge.
      if (bx - ax > 1e-3f && by - ay > 1e-3f) out.push_back({c + Vec3{(ax + bx) * 0.5f, (ay + by) * 0.5f, 0}, {bx - ax, by - ay, z.z}});
    };
    // The side pieces take the full height and the other two only the hole's width, so none
    // overlap. A 4 x 3 panel with a 1 x 2 hole at (0, -0.5) gives two sides of 1.5 x 3, nothing
    // below, and a 1 x 1 piece above.
    piece(-h.x, x0, -h.y, h.y);
    piece(x1, h.x, -h.y, h.y);
    piece(x0, x1, -h.y, y0);
    piece(x0, x1, y1, h.y);
    return out;
  }
  // A plane ignores its y size and gets a thin slab centred on its offset, so the collider has
  // some volume.
  Vec3 size = s.Kind == ShapeKind::PLANE ? Vec3{z.x, 0.02f, z.z} : z;
  return {{c, size}};
}

}  // namespace tw::kit
