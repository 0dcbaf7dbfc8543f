#pragma once
// One sellable product of the catalogue. Read-only at run time and shared by reference.
#include <string>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Math.h"
#include "game/core/CatalogueEnums.h"
#include "game/core/GridLayout.h"

namespace tillwick {

// How the product's 3D object is built: one shape standing on its base (origin at the bottom
// centre), a body colour, and a label band and cap in their own colours.
struct ProductLook {
  tw::ShapeKind Shape = tw::ShapeKind::BOX;
  // The art kit's product shape (tw::kit::ProductModel by name); empty: the one Shape stands for.
  std::string Model;
  tw::Vec3 Size{0.1f, 0.1f, 0.1f};  // full extent in metres, as ShapeRenderer reads it
  tw::Color BodyColor = tw::Color::White();
  tw::Color LabelColor = tw::Color::White();
  tw::Color CapColor = tw::Color::White();
};

class ProductSO {
 public:
  enum class ProductCategory { EDIBLE = 0, DRINK = 1, CLEANING = 2, BOOK = 3 };

  int ID = -1;
  std::string ProductName;
  std::string ProductBrand;
  std::string ProductIcon;  // sprite name
  DisplayType ProductDisplayType = DisplayType::SHELF;
  ProductCategory Category = ProductCategory::EDIBLE;
  std::string ProductPrefab;  // template name; the look below describes it
  ProductLook Look;
  int ProductAmountOnPurchase = 0;
  float BasePrice = 0;
  float MinDynamicPrice = 0;
  float MaxDynamicPrice = 0;
  float OptimumProfitRate = 0;  // percent
  float MaxProfitRate = 0;      // percent
  GridLayout GridLayoutInBox;
  GridLayout GridLayoutInStorage;
  tw::Vec2i ItemGridSize{1, 1};
  tw::Color ProductNameColor{0, 0, 0, 0};
  float ProductNameSizeRatio = 1.0f;

  // The brand, then the name in its own size and colour: the title used in remarks, licence
  // lists and notices. The size tag stays open on purpose.
  std::string ComplexName(float fontSize) const;
};

const char* ProductCategoryName(ProductSO::ProductCategory category);

}  // namespace tillwick
