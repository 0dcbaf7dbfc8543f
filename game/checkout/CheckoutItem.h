#pragma once
// One line of a checkout's screen: the product's name, how many were scanned, the unit price
// and the line's total, as world texts on the screen.
#include "engine/runtime/GameObject.h"
#include "game/core/SaveDataCommon.h"

namespace tw {
class WorldText;
}

namespace tillwick {

class Product;

class CheckoutItem : public tw::Component {
 public:
  tw::WorldText* m_ProductNameText = nullptr;
  tw::WorldText* m_UnitCountText = nullptr;
  tw::WorldText* m_PriceText = nullptr;
  tw::WorldText* m_TotalText = nullptr;

  // A new line for the unit: one of it at its price.
  void Setup(const Product* product);
  // One more of the same product.
  void AddProduct(const Product* product);
  int ProductID() const { return m_Product.FirstItemID(); }
  int Count() const { return m_Product.FirstItemCount(); }
  const ItemQuantity& Item() const { return m_Product; }

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  void Refresh();

  ItemQuantity m_Product;
};

}  // namespace tillwick
