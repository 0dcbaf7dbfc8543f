/*
 * Connects catalogue products to the art kit: labels are stored under a key made from the
 * product's ID, and built models refer to their label by that same key.
 */
#include "game/core/ProductLooks.h"

#include <cstdio>

namespace tillwick {

std::string ProductLabelKey(int productId) { return "product_" + std::to_string(productId); }

void RegisterProductLabels(const Catalogue& catalogue) {
  for (const auto& p : catalogue.Products) {
    if (!p) continue;
    tw::kit::Label label;
    label.Name = p->ProductName;
    char price[32];
    // Two decimals, so 2.5 prints as "$2.50"; snprintf cuts off whatever exceeds the buffer.
    std::snprintf(price, sizeof price, "$%.2f", double(p->BasePrice));
    label.Price = price;
    label.Band = p->Look.LabelColor;
    tw::kit::SetLabel(ProductLabelKey(p->ID), label);
  }
}

tw::kit::ProductModel ProductModelOf(const ProductLook& look) {
  tw::kit::ProductModel model;
  // A Model name that does not parse falls back to Shape, just like an empty one.
  if (!look.Model.empty() && tw::kit::ParseProductModel(look.Model, model)) return model;
  return tw::kit::ModelForShape(look.Shape);
}

std::vector<tw::ShapeRenderer*> BuildProductLook(tw::GameObject& object, const ProductSO& product) {
  const ProductLook& look = product.Look;
  tw::kit::ProductColors colors{look.BodyColor, look.LabelColor, look.CapColor};
  return tw::kit::BuildProduct(object, ProductModelOf(look), look.Size, colors, ProductLabelKey(product.ID));
}

}  // namespace tillwick
