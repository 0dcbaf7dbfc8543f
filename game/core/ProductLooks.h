#pragma once
// Products as the art kit draws them: each product's printed label (its band colour, name and
// price) registered under its identifier, and its 3D look built from the kit's product shapes.
// The displays, boxes and customers' carts build their units with BuildProductLook.
#include <string>
#include <vector>

#include "engine/graphics/ArtKit.h"
#include "game/core/Catalogue.h"

namespace tillwick {

// The label key of a product ("product_7").
std::string ProductLabelKey(int productId);
// Registers every product's label with the kit (again when the catalogue changes).
void RegisterProductLabels(const Catalogue& catalogue);
// The kit shape of a look: its Model, else the one its Shape stands for.
tw::kit::ProductModel ProductModelOf(const ProductLook& look);
// Adds the product's parts to the object, standing on its base; returns them.
std::vector<tw::ShapeRenderer*> BuildProductLook(tw::GameObject& object, const ProductSO& product);

}  // namespace tillwick
