/*
 * Builds a product's rich-text title and turns categories into their names.
 */
#include "game/core/ProductSO.h"

#include "game/core/Extensions.h"

namespace tillwick {

std::string ProductSO::ComplexName(float fontSize) const {
  // The ratio scales the caller's font size: 0.5 at size 28 gives 14.
  std::string size = Extensions::FormatGeneral(ProductNameSizeRatio * fontSize);
  return ProductBrand + "<size=" + size + ">" + "<color=#" + ProductNameColor.ToHexRGB() + "> " + ProductName +
         "</color>";
}

const char* ProductCategoryName(ProductSO::ProductCategory category) {
  switch (category) {
    case ProductSO::ProductCategory::EDIBLE: return "EDIBLE";
    case ProductSO::ProductCategory::DRINK: return "DRINK";
    case ProductSO::ProductCategory::CLEANING: return "CLEANING";
    case ProductSO::ProductCategory::BOOK: return "BOOK";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "UNKNOWN";
}

}  // namespace tillwick
