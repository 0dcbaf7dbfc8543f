#pragma once
// The art kit as data: the procedural textures a shape may name, the printed labels the game
// registers for its products, the named materials of content/art/materials.json, the shapes that
// products are made of, and the colliders of the kit's open shapes. render/ draws from these;
// headless runs carry the same objects.
#include <map>
#include <string>
#include <vector>

#include "engine/graphics/Renderables.h"

namespace tw::kit {

// How a texture lies on a shape: tiled in metres along the surface, or stretched once over each
// face (cardboard's tape, glass, labels).
enum class TextureMapping { TILED = 0, FIT = 1 };

struct TextureInfo {
  std::string Name;
  float Repeat = 1;  // metres per repeat when tiled
  TextureMapping Mapping = TextureMapping::TILED;
};

// The kit's textures, in a fixed order (render/ keeps them as layers in that order).
const std::vector<TextureInfo>& Textures();
const TextureInfo* FindTexture(const std::string& name);
// "label:KEY" names the printed label registered under KEY.
constexpr const char* kLabelPrefix = "label:";
bool IsLabelTexture(const std::string& name, std::string* key = nullptr);
// A kit texture or a label name (registered or not: labels may come after the content).
bool IsKnownTexture(const std::string& name);

// A product's printed label: a band of its colour, its name and a price.
struct Label {
  std::string Name;
  std::string Price;
  Color Band = Color::White();
  bool operator==(const Label&) const = default;
};
void SetLabel(const std::string& key, const Label& label);
const Label* FindLabel(const std::string& key);
// Counts every change, so the renderer knows when to print labels again.
unsigned long LabelsVersion();
std::vector<std::string> LabelKeys();

// A named surface of the scenery: colour, texture and how it glows. Placeholder materials mark
// stand-ins; only objects named "Placeholder_..." may use them.
struct Material {
  Color Base = Color::White();
  Color Emissive = Color::Black();
  std::string Texture;
  float TextureScale = 0;
  bool Placeholder = false;
};
void SetMaterials(std::map<std::string, Material> materials);
const Material* FindMaterial(const std::string& name);
constexpr const char* kPlaceholderPrefix = "Placeholder_";

// The shapes products are made of. Each stands on its base (origin at the bottom centre) within
// the product's size, faces +z, and wears its label on the front or around its body.
enum class ProductModel { CARTON = 0, BOX = 1, BOTTLE = 2, CAN = 3, JAR = 4, TUB = 5, BAG = 6, FRUIT = 7 };
bool ParseProductModel(const std::string& name, ProductModel& out);
const char* ProductModelName(ProductModel model);
// The model a plain shape kind stands for, for looks that name no model.
ProductModel ModelForShape(ShapeKind shape);

struct ProductColors {
  Color Body = Color::White();
  Color Band = Color::White();
  Color Cap = Color::White();
};
// Adds the model's parts to the object (no colliders) and returns them. An empty label key
// leaves the label band plain.
std::vector<ShapeRenderer*> BuildProduct(GameObject& object, ProductModel model, Vec3 size, const ProductColors& colors,
                                         const std::string& labelKey);

// Colliders of a shape in its object's axes, before the shape's rotation: a frame collides with
// its rails, a panel around its hole, everything else with its box.
struct ColliderBox {
  Vec3 Center, Size;
};
std::vector<ColliderBox> ColliderBoxes(const ShapeRenderer& shape);

}  // namespace tw::kit
