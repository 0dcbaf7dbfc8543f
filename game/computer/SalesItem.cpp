/*
 * Fills the Market's listing rows for products and furniture, and hands what they order to the
 * cart. Bind must run before Setup, because Setup writes into the elements Bind found and skips
 * those that were not there. A product row then follows the price model: Setup picks up a change
 * already on the daily list, and the list form of CostChanged takes later notices and moves the
 * arrow, unit price and total. Both kinds of row reach the cart through the viewer given to Setup.
 */
#include "game/computer/SalesItem.h"

#include <set>

#include "engine/runtime/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIText.h"
#include "game/computer/ProductViewer.h"
#include "game/core/FurnitureSO.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/pricing/PriceManager.h"

namespace tillwick {

namespace {
// The set lives as long as the program, and insert reports true only for a name not yet in it, so
// rows set up again and again log a missing icon a single time.
void LogMissingIconOnce(const std::string& what) {
  static std::set<std::string> logged;
  if (logged.insert(what).second) tw::Log::Warning("Market: " + what + " has no icon; it shows a plain tile");
}
}  // namespace

void ShowProductIcon(tw::UIElement* icon, int productID) {
  if (!icon) return;
  const ProductSO* product = PriceManager::FindProduct(productID);
  bool drawn = product && !product->ProductIcon.empty();
  // Parts are switched both ways and before the early return: a tile that drew another product
  // earlier must lose its parts when this one has no icon.
  for (const char* part : {"Cap", "Body", "Band", "Initial"})
    if (tw::UIElement* e = icon->Find(part)) e->SetActive(drawn);
  if (!drawn) {
    LogMissingIconOnce("product " + std::to_string(productID));
    return;
  }
  // The product as its label shows it: body, label band and cap in its own colours.
  if (auto* body = icon->Find<tw::UIPanel>("Body")) body->BackgroundColor = product->Look.BodyColor;
  if (auto* band = icon->Find<tw::UIPanel>("Band")) band->BackgroundColor = product->Look.LabelColor;
  if (auto* cap = icon->Find<tw::UIPanel>("Cap")) cap->BackgroundColor = product->Look.CapColor;
  if (auto* initial = icon->Find<tw::UIText>("Initial")) {
    initial->SetText(product->ProductName.empty() ? "" : product->ProductName.substr(0, 1));
    tw::Color c = product->Look.LabelColor;
    // The label's weighted brightness picks a letter colour that stands out: a white label gives
    // 1.0, above 0.6, so the letter is dark; a grey of 0.5 per channel gives 0.5, so it is light.
    float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    initial->TextColor = luminance > 0.6f ? tw::Color{0.17f, 0.20f, 0.25f, 1} : tw::Color{0.95f, 0.91f, 0.85f, 1};
  }
}

void ShowFurnitureIcon(tw::UIElement* icon, int furnitureID) {
  if (!icon) return;
  IDManager* ids = IDManager::Instance();
  const FurnitureSO* so = ids ? ids->FurnitureSO(furnitureID) : nullptr;
  // FurnitureIcon only decides whether there is a picture; the sprite is named after the prefab,
  // so both must be filled in.
  bool drawn = so && !so->FurnitureIcon.empty() && !so->FurniturePrefab.empty();
  auto* picture = icon->Find<tw::UIImage>("Picture");
  if (picture) {
    picture->SetActive(drawn);
    // The model itself, rendered once into a small picture.
    if (drawn) picture->Sprite = "icon:" + so->FurniturePrefab;
  }
  if (!drawn) LogMissingIconOnce("furniture " + std::to_string(furnitureID));
}

// ---- Products -------------------------------------------------------------------------------

void SalesItem::Bind(tw::UIElement& row) {
  SalesUIElement::Bind(row);
  m_ProductIcon = row.Find("Icon");
  m_ProductAmountText = row.Find<tw::UIText>("Amount");
  m_ProductStorageTypeText = row.Find<tw::UIText>("StorageChip/Storage");
  m_PriceChangeIndicator = row.Find<tw::UIImage>("Arrow");
  // The handler captures this, so the row object has to stay at its address for as long as the
  // button can call it.
  if (auto* add = row.Find<tw::UIButton>("Add")) add->onClick.Add(this, [this] { AddToCart(); });
}

void SalesItem::Setup(int productID, ProductViewer* productViewer) {
  m_ProductViewer = productViewer;
  SalesUIElement::Setup(productID, SalesType::PRODUCT);
  const ProductSO* product = PriceManager::FindProduct(productID);
  ShowProductIcon(m_ProductIcon, productID);
  if (m_ProductStorageTypeText) m_ProductStorageTypeText->SetText(StorageType());
  if (m_ProductAmountText) m_ProductAmountText->SetText(product ? std::to_string(product->GridLayoutInBox.productCount) : "");
  // Hidden first, because LoadCostChangesData can only switch the arrow on; a reused row would
  // otherwise keep the arrow of its former product.
  if (m_PriceChangeIndicator) m_PriceChangeIndicator->SetActive(false);
  LoadCostChangesData();
}

std::string SalesItem::ProductName() const {
  const ProductSO* p = PriceManager::FindProduct(m_ProductID);
  return p ? p->ProductName : "";
}

std::string SalesItem::ProductBrand() const {
  const ProductSO* p = PriceManager::FindProduct(m_ProductID);
  return p ? p->ProductBrand : "";
}

std::string SalesItem::StorageType() const {
  const ProductSO* p = PriceManager::FindProduct(m_ProductID);
  return p ? DisplayTypeName(p->ProductDisplayType) : "";
}

std::string SalesItem::ProductType() const {
  const ProductSO* p = PriceManager::FindProduct(m_ProductID);
  return p ? ProductCategoryName(p->Category) : "";
}

// Catches up with a change made before this row was set up. Null entries are skipped, and the
// first match is enough because CostChanged reads the costs from the price model itself.
void SalesItem::LoadCostChangesData() {
  PriceManager* prices = PriceManager::Instance();
  if (!prices) return;
  for (const auto& change : prices->DailyPriceChanges())
    if (change && change->ProductID == m_ProductID) {
      CostChanged();
      return;
    }
}

void SalesItem::CostChanged() {
  PriceManager* prices = PriceManager::Instance();
  if (!prices) return;
  float current = prices->CurrentCost(m_ProductID);
  // A fall from 3.00 to 2.50 gives the down arrow and its colour; anything but a fall gives the up
  // arrow.
  bool decreased = prices->PreviousCost(m_ProductID) > current;
  if (m_PriceChangeIndicator) {
    m_PriceChangeIndicator->SetActive(true);
    m_PriceChangeIndicator->Sprite = decreased ? m_DecreasedPriceArrow : m_IncreasedPriceArrow;
    m_PriceChangeIndicator->Tint = decreased ? m_DecreasedPriceColor : m_IncreasedPriceColor;
  }
  if (m_UnitPriceText) m_UnitPriceText->SetText(RowMoneyText(current, m_UnitPriceText));
  UpdateTotalPrice();
}

void SalesItem::CostChanged(const std::vector<int>& products) {
  if (std::find(products.begin(), products.end(), m_ProductID) != products.end()) {
    CostChanged();
    return;
  }
  // The product did not move this time, so an arrow left by an earlier notice goes while the price
  // text stays.
  if (m_PriceChangeIndicator) m_PriceChangeIndicator->SetActive(false);
}

int SalesItem::ArrowShown() const {
  if (!m_PriceChangeIndicator || !m_PriceChangeIndicator->ActiveSelf()) return 0;
  // The direction is read back from the sprite, so the two arrow names must differ.
  return m_PriceChangeIndicator->Sprite == m_DecreasedPriceArrow ? -1 : 1;
}

void SalesItem::AddToCart() {
  if (!m_ProductQuantity || !m_ProductQuantity->HasProduct() || !m_ProductViewer) return;
  MarketShoppingCart* cart = m_ProductViewer->ShoppingCart();
  if (!cart) return;
  // The cart gets a quantity object of its own: sharing the row's would let a later change to the
  // cart's line alter the count held here. Three of product 12 go over as {12: 3}.
  auto copy = std::make_shared<ItemQuantity>();
  copy->Products[m_ProductQuantity->FirstItemID()] = m_ProductQuantity->FirstItemCount();
  cart->TryAddProduct(copy, SalesType::PRODUCT);
}

// ---- Furniture ------------------------------------------------------------------------------

void FurnitureSalesItem::Bind(tw::UIElement& row) {
  SalesUIElement::Bind(row);
  m_ProductIcon = row.Find("Icon");
  if (auto* add = row.Find<tw::UIButton>("Add")) add->onClick.Add(this, [this] { AddToCart(); });
}

void FurnitureSalesItem::Setup(int productID, FurnituresViewer* shelvesViewer) {
  m_ShelvesViewer = shelvesViewer;
  SalesUIElement::Setup(productID, SalesType::SHELF);
  ShowFurnitureIcon(m_ProductIcon, productID);
}

// Takes the same path as a product's Add, but with the SHELF type, which marks the identifier as a
// furniture model's.
void FurnitureSalesItem::AddToCart() {
  if (!m_ProductQuantity || !m_ProductQuantity->HasProduct() || !m_ShelvesViewer) return;
  MarketShoppingCart* cart = m_ShelvesViewer->ShoppingCart();
  if (!cart) return;
  auto copy = std::make_shared<ItemQuantity>();
  copy->Products[m_ProductQuantity->FirstItemID()] = m_ProductQuantity->FirstItemCount();
  cart->TryAddProduct(copy, SalesType::SHELF);
}

}  // namespace tillwick
