#pragma once
// The behaviour a row of the Market shares, listing row or cart row: its name and price texts,
// its count with -/+ buttons and a count field, and the row total. A row is bound once to a row
// element of a pooled list and set up again each time the element is reused.
// CartItem is a row of the cart window: it shares its ItemQuantity with the cart's line, keeps
// the cart within its limit when its count grows, and removes its own line.
#include <memory>
#include <optional>
#include <string>

#include "game/computer/MarketShoppingCart.h"
#include "game/core/SaveDataCommon.h"

namespace tw {
class UIButton;
class UIElement;
class UIInputField;
class UIText;
}  // namespace tw

namespace tillwick {

class SalesUIElement {
 public:
  virtual ~SalesUIElement();

  // Finds the row's parts ("Name", "Brand", "UnitPrice", "Total", "Count", "Less", "More") and
  // binds its buttons and count field.
  virtual void Bind(tw::UIElement& row);
  // A listing row: identifier -> 1.
  void Setup(int productID, SalesType salesType);
  // A cart row: adopts the line's quantity.
  void Setup(std::shared_ptr<ItemQuantity> salesItem, SalesType salesType);
  void UpdateTotalPrice();
  void OnItemCountChangedByButtons(int amount);
  void OnItemCountChangedByInput(const std::string& text);

  // A count typed in: a whole number above 0 that fits 32 bits, digits only.
  static std::optional<int> ParseCount(const std::string& text);

  tw::UIElement* Row() const { return m_Row; }
  int ProductID() const { return m_ProductID; }
  SalesType Type() const { return m_SalesType; }
  int Count() const { return m_ProductQuantity->FirstItemCount(); }
  float TotalPrice() const { return m_TotalPrice; }
  const std::shared_ptr<ItemQuantity>& Quantity() const { return m_ProductQuantity; }
  tw::UIInputField* CountInput() const { return m_ItemCountInput; }

 protected:
  virtual void OnCountChanged() {}
  void ShowCount();

  tw::UIElement* m_Row = nullptr;
  tw::UIText* m_ProductNameText = nullptr;
  tw::UIText* m_ProductBrandText = nullptr;
  tw::UIText* m_UnitPriceText = nullptr;
  tw::UIText* m_TotalPriceText = nullptr;
  tw::UIInputField* m_ItemCountInput = nullptr;
  int m_ProductID = -1;
  std::shared_ptr<ItemQuantity> m_ProductQuantity = std::make_shared<ItemQuantity>();
  float m_TotalPrice = 0;
  SalesType m_SalesType = SalesType::PRODUCT;
};

class CartItem : public SalesUIElement {
 public:
  // Also binds "Remove".
  void Bind(tw::UIElement& row) override;
  const std::shared_ptr<ItemQuantity>& SalesItem() const { return m_ProductQuantity; }
  void Setup(std::shared_ptr<ItemQuantity> salesItem, MarketShoppingCart* cart, SalesType salesType);
  void RemoveProductFromCart();
  void UpdateUnitPrice();

 protected:
  void OnCountChanged() override;

 private:
  MarketShoppingCart* m_ShoppingCart = nullptr;
};

// The money text of a unit price or total on a row.
std::string RowMoneyText(float value, const tw::UIText* text);

}  // namespace tillwick
