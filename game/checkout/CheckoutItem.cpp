/*
 * Fills one line of the checkout's bill: name, count, unit price and total. Setup starts the line
 * from a first unit, AddProduct raises the count for more of the same product, and both redraw
 * through Refresh.
 */
#include "game/checkout/CheckoutItem.h"

#include <string>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Log.h"
#include "engine/ui/RichText.h"
#include "game/core/Extensions.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/stock/Product.h"

namespace tillwick {

namespace {
// The money format, drawn in world text: the cents' size tag has no meaning there.
std::string Money(float value, const tw::WorldText* text) {
  return tw::RichText::StripTags(Extensions::ToMoneyText(value, text ? text->FontSize.Get() : 1.0f));
}
}  // namespace

void CheckoutItem::Setup(const Product* product) {
  m_Product = ItemQuantity();
  if (product && product->ProductSO()) m_Product = ItemQuantity(product->ProductSO()->ID, product->Price());
  Refresh();
}

void CheckoutItem::AddProduct(const Product* product) {
  if (!product || !product->ProductSO() || product->ProductSO()->ID != ProductID()) {
    tw::Log::Warning("Product type miss-match on Checkout Item");
    return;
  }
  // Only the count changes. The line keeps the unit price taken in Setup, whatever price the added
  // unit carries.
  m_Product.SetFirstItemCount(Count() + 1);
  Refresh();
}

void CheckoutItem::Refresh() {
  int id = ProductID();
  IDManager* ids = IDManager::Instance();
  // An ID of 0 counts as no product, so after Setup with null the error is logged and the old
  // texts stay.
  const ProductSO* so = ids && id != 0 ? ids->ProductSO(id) : nullptr;
  if (!so) {
    tw::Log::Error("Product is null on Checkout Item");
    return;
  }
  float price = m_Product.ProductPrice.Contains(id) ? m_Product.ProductPrice.At(id) : 0.0f;
  if (m_ProductNameText) m_ProductNameText->Text = so->ProductName;
  if (m_UnitCountText) m_UnitCountText->Text = std::to_string(Count());
  if (m_PriceText) m_PriceText->Text = Money(price, m_PriceText);
  // Three units at 2.50 show 7.50.
  if (m_TotalText) m_TotalText->Text = Money(price * float(Count()), m_TotalText);
}

}  // namespace tillwick
