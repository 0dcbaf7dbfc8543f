#pragma once
// The ordering cart of the computer's Market: its lines (product -> boxes, furniture -> pieces,
// the saved CartData), its limit and shipping table, the totals and the balance left on the cart
// window, the hours ordering is open, and the purchase that pays for everything and has it
// delivered at once. Rows on screen follow the lines one to one; a row and its line share one
// ItemQuantity, so a count typed on a row is the line's count.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveDataStock.h"

namespace tw {
class FieldReader;
class UIButton;
class UIElement;
class UIScrollList;
class UIText;
}  // namespace tw

namespace tillwick {

class CartItem;
class CartMaxedIndicator;

enum class SalesType { PRODUCT = 0, SHELF = 1 };

class MarketShoppingCart : public tw::Singleton<MarketShoppingCart> {
 public:
  using CartData = tillwick::CartData;
  struct ShippingCost {
    tw::Vec2i ItemCount;  // lowest and highest item count of the row, both inclusive
    float ShippingPrice = 0;
  };

  MarketShoppingCart();
  ~MarketShoppingCart() override;

  // Template values (content/prefabs/computer/Computer.json).
  std::string m_CartItemPrefab;  // the row layout
  nlohmann::json m_CartItemDocument;
  std::string m_ContentParentPath = "Desktop/ShopPanel/ShopSubPanel/Market/CartWindow/List";
  std::vector<ShippingCost> m_ShippingCosts;
  int m_MaxItemCount = 20;
  std::string m_CartWindowPath = "Desktop/ShopPanel/ShopSubPanel/Market/CartWindow";
  std::vector<std::string> m_OrderTotalTextPaths, m_TotalPriceTextPaths;
  std::string m_CurrentShippingCostTextPath, m_BalanceTextPath, m_RemainingMoneyTextPath, m_CartItemCountTextPath,
      m_CartButtonCountTextPath, m_PurchaseButtonPath, m_CartMaxedIndicatorPath, m_ClosedMarketTextPath;
  tw::Color m_EnoughMoneyTextColor{0.37f, 0.75f, 0.48f, 1};
  tw::Color m_NotEnoughMoneyTextColor{0.85f, 0.38f, 0.36f, 1};
  int m_StorePointPerEachItemPurchased = 1;
  int m_LatestTimeForOrdering = 7;  // an hour on the 12-hour clock
  bool m_AM = false;                // the half-day that hour belongs to
  // The full-cart pop-up: rise, wait (real time), fade.
  float m_IndicatorTargetY = -60, m_IndicatorRisingDuration = 0.25f, m_IndicatorFadingTime = 1.5f,
        m_IndicatorFadingDuration = 0.4f;
  void Configure(tw::FieldReader& f);

  // The on-screen elements (found when the cart wakes).
  tw::UIElement* m_CartWindow = nullptr;
  std::vector<tw::UIText*> m_OrderTotalTexts, m_TotalPriceTexts;
  tw::UIText* CurrentShippingCostText = nullptr;
  tw::UIText* m_BalanceText = nullptr;
  tw::UIText* m_RemainingMoneyText = nullptr;
  tw::UIText* m_CartItemCountText = nullptr;
  tw::UIText* m_CartButtonCountText = nullptr;
  tw::UIButton* m_PurchaseButton = nullptr;
  tw::UIElement* m_ClosedMarketText = nullptr;

  void SetEnableCartWindow(bool enable);
  bool EnableCartWindow() const;
  int ItemCountInCart() const;
  int ExcessItemsCount() const { return ItemCountInCart() - m_MaxItemCount; }
  float CurrentShippingCost() const;
  bool TooLateToOrderGoods() const;
  bool CloseMarket() const { return m_MarketClosed; }
  void SetCloseMarket(bool closed);
  bool CartMaxed(bool willBeAddedMore);

  // A line from a listing row (a fresh quantity, identifier -> count), within the limit: false
  // when nothing or only part of it went in.
  bool TryAddProduct(std::shared_ptr<ItemQuantity> salesItem, SalesType salesType);
  // Adds or merges a line without checking the limit.
  void AddProduct(std::shared_ptr<ItemQuantity> salesItem, SalesType salesType);
  // Removes the line of that identifier and sales type with its row.
  void RemoveProduct(const ItemQuantity& productData, SalesType salesType);
  void UpdateTotalPrice();
  void UpdateUI(bool hasMoney);
  void UpdateBalance(float amount, MoneyManager::TransitionType type);
  // Pays for the cart and has it delivered; false (nothing happens) while ordering is closed, the
  // cart is empty or the money does not cover the total.
  bool Purchase();
  bool CanPurchase() const;
  void CleanCart();
  void UpdateAverageCosts();
  void TimeCheck();
  void OnCostsChanged(const std::vector<int>& products);

  const CartData& Data() const { return *m_CartData; }
  const std::vector<CartItem*>& CartItems() const { return m_CartItems; }
  CartItem* RowFor(int id, SalesType salesType) const;
  // The rounded totals the window shows and the purchase pays.
  float ProductTotal() const { return m_ProductTotal; }
  float FurnitureTotal() const { return m_FurnitureTotal; }
  float OrderTotalPrice() const { return m_OrderTotalPrice; }
  float Total() const { return m_OrderTotalPrice + CurrentShippingCost(); }
  CartMaxedIndicator* MaxedIndicator() const { return m_CartMaxedIndicator.get(); }
  // One box (or piece) of a line at today's costs: a product box is billed at its capacity.
  static float UnitPrice(int id, SalesType salesType);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  std::vector<std::shared_ptr<ItemQuantity>>& Lines(SalesType salesType);
  CartItem* TakeRow();
  void ReturnRow(CartItem* row);
  void Unsubscribe();
  void OnDayDisabled();

  std::unique_ptr<CartData> m_LocalCart;  // without a save game (tools, some tests)
  CartData* m_CartData = nullptr;
  tw::UIScrollList* m_ContentParent = nullptr;
  std::vector<std::unique_ptr<CartItem>> m_RowObjects;  // one per row element ever made
  std::vector<CartItem*> m_CartItems;
  std::unique_ptr<CartMaxedIndicator> m_CartMaxedIndicator;
  float m_OrderTotalPrice = 0, m_ProductTotal = 0, m_FurnitureTotal = 0;
  bool m_MarketClosed = false;
  bool m_ListeningToDay = false;
};

}  // namespace tillwick
