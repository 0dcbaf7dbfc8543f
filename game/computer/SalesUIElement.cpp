/*
 * Keeps a Market row's count, texts and total in step, for listing rows and cart rows alike. The
 * count lives in the row's ItemQuantity: the buttons and the count field write it there,
 * UpdateTotalPrice redraws from it, and OnCountChanged then lets a subclass react. CartItem uses
 * that last step to trim the count to the cart's limit and refresh the cart's total. Bind has to
 * come before Setup, which fills only the elements Bind found.
 */
#include "game/computer/SalesUIElement.h"

#include <charconv>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/FurnitureSO.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/pricing/PriceManager.h"

namespace tillwick {

std::string RowMoneyText(float value, const tw::UIText* text) {
  return Extensions::ToMoneyText(value, text ? text->FontSize : 30);
}

SalesUIElement::~SalesUIElement() = default;

std::optional<int> SalesUIElement::ParseCount(const std::string& text) {
  // Ten characters is the length of 2147483647, the largest count. Leading zeros use up length
  // too, so eleven digits are refused even when their value is small.
  if (text.empty() || text.size() > 10) return std::nullopt;
  // Tested by hand because from_chars would accept a leading minus.
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Ten digits can still be too many: 3000000000 gets this far and is reported as out of range.
  // Zero parses, and the value test turns it down.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

void SalesUIElement::Bind(tw::UIElement& row) {
  m_Row = &row;
  m_ProductNameText = row.Find<tw::UIText>("Name");
  m_ProductBrandText = row.Find<tw::UIText>("Brand");
  m_UnitPriceText = row.Find<tw::UIText>("UnitPrice");
  m_TotalPriceText = row.Find<tw::UIText>("Total");
  m_ItemCountInput = row.Find<tw::UIInputField>("Count");
  if (auto* less = row.Find<tw::UIButton>("Less")) less->onClick.Add(this, [this] { OnItemCountChangedByButtons(-1); });
  if (auto* more = row.Find<tw::UIButton>("More")) more->onClick.Add(this, [this] { OnItemCountChangedByButtons(1); });
  if (m_ItemCountInput) {
    m_ItemCountInput->Keypad = tw::UIKeypadLayout::NUMBER;
    m_ItemCountInput->onEndEdit.Add(this, [this](const std::string& text) { OnItemCountChangedByInput(text); });
  }
}

void SalesUIElement::Setup(int productID, SalesType salesType) {
  m_SalesType = salesType;
  m_ProductID = productID;
  IDManager* ids = IDManager::Instance();
  if (salesType == SalesType::SHELF) {
    const FurnitureSO* so = ids ? ids->FurnitureSO(productID) : nullptr;
    if (m_ProductNameText) m_ProductNameText->SetText(so ? so->FurnitureName : "");
    if (m_UnitPriceText) m_UnitPriceText->SetText(RowMoneyText(so ? so->Cost : 0, m_UnitPriceText));
  } else {
    const ProductSO* so = PriceManager::FindProduct(productID);
    PriceManager* prices = PriceManager::Instance();
    if (m_ProductBrandText) m_ProductBrandText->SetText(so ? so->ProductBrand : "");
    if (m_ProductNameText) m_ProductNameText->SetText(so ? so->ProductName : "");
    if (m_UnitPriceText) m_UnitPriceText->SetText(RowMoneyText(prices ? prices->CurrentCost(productID) : 0, m_UnitPriceText));
  }
  // A fresh object instead of a reset one, so that anyone still holding the former quantity keeps
  // its count.
  m_ProductQuantity = std::make_shared<ItemQuantity>();
  m_ProductQuantity->Products[productID] = 1;
  UpdateTotalPrice();
}

void SalesUIElement::Setup(std::shared_ptr<ItemQuantity> salesItem, SalesType salesType) {
  m_SalesType = salesType;
  // A null line becomes an empty quantity, because Count() and the handlers use the pointer
  // without a test.
  m_ProductQuantity = salesItem ? std::move(salesItem) : std::make_shared<ItemQuantity>();
  m_ProductID = m_ProductQuantity->FirstItemID();
  IDManager* ids = IDManager::Instance();
  if (salesType == SalesType::SHELF) {
    const FurnitureSO* so = ids ? ids->FurnitureSO(m_ProductID) : nullptr;
    if (m_ProductNameText) m_ProductNameText->SetText(so ? so->FurnitureName : "");
  } else {
    const ProductSO* so = PriceManager::FindProduct(m_ProductID);
    // A cart row shows brand and name in one text, which is why the brand text is cleared below.
    if (m_ProductNameText) m_ProductNameText->SetText(so ? so->ProductBrand + " " + so->ProductName : "");
  }
  if (m_ProductBrandText) m_ProductBrandText->SetText("");
  if (m_UnitPriceText) m_UnitPriceText->SetText(RowMoneyText(MarketShoppingCart::UnitPrice(m_ProductID, salesType), m_UnitPriceText));
  UpdateTotalPrice();
}

void SalesUIElement::ShowCount() {
  if (m_ItemCountInput) m_ItemCountInput->SetText(std::to_string(Count()), false);
}

void SalesUIElement::UpdateTotalPrice() {
  ShowCount();
  // The unit price is asked for again on each call, so the total follows a changed cost: 4 at 2.50
  // give 10.00.
  m_TotalPrice = MarketShoppingCart::UnitPrice(m_ProductID, m_SalesType) * float(Count());
  if (m_TotalPriceText) m_TotalPriceText->SetText(RowMoneyText(m_TotalPrice, m_TotalPriceText));
}

void SalesUIElement::OnItemCountChangedByButtons(int amount) {
  if (amount == 0 || !m_ProductQuantity->HasLabel()) return;
  // Added in 64 bits, since one more than the largest int would overflow. The result is held
  // between 1 and INT32_MAX, so Less at a count of 1 leaves 1 and does not remove the row.
  long long count = (long long)Count() + amount;
  if (count <= 0) count = 1;
  if (count > INT32_MAX) count = INT32_MAX;
  m_ProductQuantity->SetFirstItemCount(int(count));
  UpdateTotalPrice();
  OnCountChanged();
}

void SalesUIElement::OnItemCountChangedByInput(const std::string& text) {
  std::optional<int> count = ParseCount(text);
  if (!count || !m_ProductQuantity->HasLabel()) {
    // Refused text is replaced by the count still held: "12a" typed over 3 turns back into 3.
    ShowCount();
    return;
  }
  m_ProductQuantity->SetFirstItemCount(*count);
  UpdateTotalPrice();
  OnCountChanged();
}

// ---- Cart rows ------------------------------------------------------------------------------

void CartItem::Bind(tw::UIElement& row) {
  SalesUIElement::Bind(row);
  if (auto* remove = row.Find<tw::UIButton>("Remove")) remove->onClick.Add(this, [this] { RemoveProductFromCart(); });
}

void CartItem::Setup(std::shared_ptr<ItemQuantity> salesItem, MarketShoppingCart* cart, SalesType salesType) {
  m_ShoppingCart = cart;
  // The base Setup does not call OnCountChanged, so filling a row neither trims its count nor
  // refreshes the cart's total.
  SalesUIElement::Setup(std::move(salesItem), salesType);
  if (auto* per = m_Row ? m_Row->Find<tw::UIText>("Per") : nullptr)
    per->SetText(salesType == SalesType::SHELF ? "per piece" : "per box");
}

void CartItem::OnCountChanged() {
  if (!m_ShoppingCart) return;
  // Grown past the cart's limit: this row gives back what is too much, keeping at least one.
  if (m_ShoppingCart->CartMaxed(false)) {
    // With 12 in the row and 4 in excess, 8 stay; with 2 and an excess of 5, the maximum keeps 1.
    // The count is set directly, which avoids entering OnCountChanged again.
    int count = std::max(1, Count() - m_ShoppingCart->ExcessItemsCount());
    m_ProductQuantity->SetFirstItemCount(count);
    UpdateTotalPrice();
  }
  // Comes last, so that the cart's total is worked out from the trimmed count.
  m_ShoppingCart->UpdateTotalPrice();
}

void CartItem::RemoveProductFromCart() {
  // The type goes along because products and furniture models are looked up separately by
  // identifier.
  if (m_ShoppingCart) m_ShoppingCart->RemoveProduct(*m_ProductQuantity, m_SalesType);
}

void CartItem::UpdateUnitPrice() {
  if (m_UnitPriceText) m_UnitPriceText->SetText(RowMoneyText(MarketShoppingCart::UnitPrice(m_ProductID, m_SalesType), m_UnitPriceText));
  UpdateTotalPrice();
}

}  // namespace tillwick
