#pragma once
// The listing rows of the Market. SalesItem is one unlocked product: its own icon (the product
// drawn in its colours), brand, name, storage type, units per box, the unit price with today's
// change arrow, a count and Add. FurnitureSalesItem is one furniture model with its icon, price,
// count and Add. Add passes a copy of the row's quantity to the cart; the row keeps its count.
#include <string>

#include "engine/runtime/Math.h"
#include "game/computer/SalesUIElement.h"

namespace tw {
class UIImage;
}

namespace tillwick {

class ProductViewer;
class FurnituresViewer;

class SalesItem : public SalesUIElement {
 public:
  // Also binds "Icon", "Amount", "Storage", "Arrow" and "Add".
  void Bind(tw::UIElement& row) override;
  void Setup(int productID, ProductViewer* productViewer);
  void AddToCart();
  void LoadCostChangesData();
  // Marks today's change of the market cost.
  void CostChanged();
  // The price model's notice: marked when the product moved, else the arrow goes.
  void CostChanged(const std::vector<int>& products);

  std::string ProductName() const;
  std::string ProductBrand() const;
  std::string StorageType() const;  // "SHELF", "FRIDGE", ...
  std::string ProductType() const;  // "EDIBLE", "DRINK", ...
  // What the change arrow shows: 0 none, 1 up, -1 down.
  int ArrowShown() const;

  std::string m_IncreasedPriceArrow = "shape:arrow";
  std::string m_DecreasedPriceArrow = "shape:arrow_down";
  tw::Color m_IncreasedPriceColor{0.85f, 0.38f, 0.36f, 1};
  tw::Color m_DecreasedPriceColor{0.37f, 0.75f, 0.48f, 1};

 private:
  tw::UIElement* m_ProductIcon = nullptr;
  tw::UIText* m_ProductAmountText = nullptr;
  tw::UIText* m_ProductStorageTypeText = nullptr;
  tw::UIImage* m_PriceChangeIndicator = nullptr;
  ProductViewer* m_ProductViewer = nullptr;
};

class FurnitureSalesItem : public SalesUIElement {
 public:
  void Bind(tw::UIElement& row) override;
  void Setup(int productID, FurnituresViewer* shelvesViewer);
  void AddToCart();

 private:
  tw::UIElement* m_ProductIcon = nullptr;
  FurnituresViewer* m_ShelvesViewer = nullptr;
};

// Paints an icon tile: a product in its own colours, or a furniture model's picture. A missing
// icon leaves the neutral tile and is logged once per name.
void ShowProductIcon(tw::UIElement* icon, int productID);
void ShowFurnitureIcon(tw::UIElement* icon, int furnitureID);

}  // namespace tillwick
