/*
 * Keeps the order the player is putting together and turns it into a payment and a delivery. The
 * lines live in the cart data, and each gets a row on screen; adding, removing or repricing ends
 * in UpdateTotalPrice, which stores rounded totals and refreshes the texts and the purchase
 * button. Purchase charges those stored totals, so a change to the lines must be followed by
 * UpdateTotalPrice. The day clock opens and closes ordering through TimeCheck, and Purchase checks
 * every condition again before it pays, delivers and empties the cart.
 */
#include "game/computer/MarketShoppingCart.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Tween.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIText.h"
#include "game/computer/CartMaxedIndicator.h"
#include "game/computer/DeliveryManager.h"
#include "game/computer/DesktopUI.h"
#include "game/computer/SalesUIElement.h"
#include "game/computer/ShopManager.h"
#include "game/core/Extensions.h"
#include "game/core/FurnitureSO.h"
#include "game/core/IDManager.h"
#include "game/core/Onboarding.h"
#include "game/core/ProductSO.h"
#include "game/core/SaveManager.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/days/DayCycleManager.h"
#include "game/growth/StoreLevelManager.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/DisplayManager.h"

namespace tillwick {

namespace {
float Money2(float v) { return tw::RoundMoney(v); }
}  // namespace

MarketShoppingCart::MarketShoppingCart() : m_CartMaxedIndicator(std::make_unique<CartMaxedIndicator>()) {}
// Defined here because the unique_ptr needs the complete CartMaxedIndicator type to delete it.
MarketShoppingCart::~MarketShoppingCart() = default;

void MarketShoppingCart::Configure(tw::FieldReader& f) {
  m_CartItemDocument = tw::ReadLayoutField(f, "m_CartItemPrefab", m_CartItemPrefab, true);
  f.Read("m_ContentParent", m_ContentParentPath);
  // Without this field the shipping table stays as it was.
  if (const nlohmann::json* table = f.Raw("m_ShippingCosts")) {
    if (!table->is_array()) f.Fail("m_ShippingCosts", "is not a list of {\"ItemCount\": [low, high], \"ShippingPrice\"}");
    m_ShippingCosts.clear();
    for (const auto& row : *table) {
      // The order of these tests matters: each one makes the subscript in the next one valid,
      // since reading a missing key of a const JSON object is undefined.
      if (!row.is_object() || !row.contains("ItemCount") || !row["ItemCount"].is_array() || row["ItemCount"].size() != 2 ||
          !row["ItemCount"][0].is_number_integer() || !row["ItemCount"][1].is_number_integer() ||
          !row.contains("ShippingPrice") || !row["ShippingPrice"].is_number())
        f.Fail("m_ShippingCosts", "is not a list of {\"ItemCount\": [low, high], \"ShippingPrice\"}");
      ShippingCost s;
      s.ItemCount = {row["ItemCount"][0].get<int>(), row["ItemCount"][1].get<int>()};
      s.ShippingPrice = row["ShippingPrice"].get<float>();
      // Both ends belong to the range, so a row for a single count, such as [5, 5], is allowed.
      if (s.ItemCount.x > s.ItemCount.y) f.Fail("m_ShippingCosts", "has a row whose lowest count is above its highest");
      // Rows keep the order of the file and are not sorted. The row with the highest counts has to
      // come last, because CurrentShippingCost uses the last one for anything larger.
      m_ShippingCosts.push_back(s);
    }
  }
  f.Read("m_MaxItemCount", m_MaxItemCount);
  if (m_MaxItemCount < 1) f.Fail("m_MaxItemCount", "must be at least 1");
  f.Read("m_CartWindow", m_CartWindowPath);
  f.Read("m_OrderTotalTexts", m_OrderTotalTextPaths);
  f.Read("m_TotalPriceTexts", m_TotalPriceTextPaths);
  f.Read("CurrentShippingCostText", m_CurrentShippingCostTextPath);
  f.Read("m_BalanceText", m_BalanceTextPath);
  f.Read("m_RemainingMoneyText", m_RemainingMoneyTextPath);
  f.Read("m_CartItemCountText", m_CartItemCountTextPath);
  f.Read("m_CartButtonCountText", m_CartButtonCountTextPath);
  f.Read("m_PurchaseButton", m_PurchaseButtonPath);
  f.Read("m_CartMaxedIndicator", m_CartMaxedIndicatorPath);
  f.Read("m_ClosedMarketText", m_ClosedMarketTextPath);
  f.Read("m_EnoughMoneyTextColor", m_EnoughMoneyTextColor);
  f.Read("m_NotEnoughMoneyTextColor", m_NotEnoughMoneyTextColor);
  f.Read("m_StorePointPerEachItemPurchased", m_StorePointPerEachItemPurchased);
  f.Read("m_LatestTimeForOrdering", m_LatestTimeForOrdering);
  // The hour is only half of the time; m_AM says which half of the day it belongs to.
  if (m_LatestTimeForOrdering < 0 || m_LatestTimeForOrdering > 11)
    f.Fail("m_LatestTimeForOrdering", "must be an hour of the 12-hour clock, 0 to 11");
  f.Read("m_AM", m_AM);
  f.Read("m_IndicatorTargetY", m_IndicatorTargetY);
  f.Read("m_IndicatorRisingDuration", m_IndicatorRisingDuration);
  f.Read("m_IndicatorFadingTime", m_IndicatorFadingTime);
  f.Read("m_IndicatorFadingDuration", m_IndicatorFadingDuration);
}

// ---- Waking: the saved lines come back as rows ----------------------------------------------

void MarketShoppingCart::Awake() {
  const std::string who = "MarketShoppingCart";
  // An empty path means the text is not used. An element of another type gives null as well, so
  // the code that writes to these texts tests them first.
  auto text = [&](const std::string& path) -> tw::UIText* {
    return path.empty() ? nullptr : dynamic_cast<tw::UIText*>(FindDesktopElement(nullptr, path, who));
  };
  // A window set before waking is kept.
  if (!m_CartWindow) m_CartWindow = FindDesktopElement(nullptr, m_CartWindowPath, who);
  m_ContentParent = dynamic_cast<tw::UIScrollList*>(FindDesktopElement(nullptr, m_ContentParentPath, who));
  if (m_ContentParent && !m_CartItemDocument.is_null())
    m_ContentParent->SetRowFactory([this]() -> std::unique_ptr<tw::UIElement> {
      tw::UILayoutResult row = tw::UILayoutLoader::FromJson(m_CartItemDocument, m_CartItemPrefab);
      // A row layout that fails to load is logged and gives no element; TakeRow then works with a
      // row that has nothing on screen.
      if (!row.Ok()) {
        tw::Log::Error(row.Error);
        return nullptr;
      }
      return std::move(row.Root);
    });
  for (const std::string& p : m_OrderTotalTextPaths)
    if (tw::UIText* t = text(p)) m_OrderTotalTexts.push_back(t);
  for (const std::string& p : m_TotalPriceTextPaths)
    if (tw::UIText* t = text(p)) m_TotalPriceTexts.push_back(t);
  CurrentShippingCostText = text(m_CurrentShippingCostTextPath);
  m_BalanceText = text(m_BalanceTextPath);
  m_RemainingMoneyText = text(m_RemainingMoneyTextPath);
  m_CartItemCountText = text(m_CartItemCountTextPath);
  m_CartButtonCountText = text(m_CartButtonCountTextPath);
  if (!m_PurchaseButtonPath.empty())
    m_PurchaseButton = dynamic_cast<tw::UIButton*>(FindDesktopElement(nullptr, m_PurchaseButtonPath, who));
  if (m_PurchaseButton) m_PurchaseButton->onClick.Add(this, [this] { Purchase(); });
  if (!m_ClosedMarketTextPath.empty()) m_ClosedMarketText = FindDesktopElement(nullptr, m_ClosedMarketTextPath, who);
  // Hidden until Start has asked the day clock.
  if (m_ClosedMarketText) m_ClosedMarketText->SetActive(false);
  m_CartMaxedIndicator->m_TargetY = m_IndicatorTargetY;
  m_CartMaxedIndicator->m_RisingDuration = m_IndicatorRisingDuration;
  m_CartMaxedIndicator->m_FadingTime = m_IndicatorFadingTime;
  m_CartMaxedIndicator->m_FadingDuration = m_IndicatorFadingDuration;
  if (!m_CartMaxedIndicatorPath.empty()) m_CartMaxedIndicator->Wake(FindDesktopElement(nullptr, m_CartMaxedIndicatorPath, who));

  SaveManager* save = SaveManager::Instance();
  if (save) {
    // Points into the save's own data, so each change to the cart is a change to the progression
    // without copying back. It has to be set before Lines or any total is used, as they follow the
    // pointer untested.
    m_CartData = &save->Progression.CartData;
  } else {
    // Without a save manager the cart owns its data, so the rest of the code never meets a null
    // pointer.
    m_LocalCart = std::make_unique<CartData>();
    m_CartData = m_LocalCart.get();
  }
  // A line the catalogue no longer knows (or with nothing in it) cannot be billed or delivered.
  IDManager* ids = IDManager::Instance();
  // Furniture is looked up in the catalogue and products through PriceManager::FindProduct.
  // Without an IDManager no furniture line resolves, so saved furniture lines are dropped.
  auto resolves = [&](const std::shared_ptr<ItemQuantity>& line, SalesType type) {
    if (!line || !line->HasProduct()) return false;
    int id = line->FirstItemID();
    return type == SalesType::SHELF ? ids && ids->FurnitureSO(id) : PriceManager::FindProduct(id) != nullptr;
  };
  for (SalesType type : {SalesType::PRODUCT, SalesType::SHELF}) {
    auto& lines = Lines(type);
    // The iterator moves on only past a kept line, since erase already returns the next one.
    for (auto it = lines.begin(); it != lines.end();) {
      if (resolves(*it, type)) {
        ++it;
        continue;
      }
      bool empty = !*it || !(*it)->HasProduct();
      tw::Log::Warning("MarketShoppingCart: dropped a saved cart line of " +
                       std::string(type == SalesType::SHELF ? "furniture " : "product ") +
                       std::to_string(*it ? (*it)->FirstItemID() : -1) +
                       (empty ? ", which holds nothing to order" : ", which the catalogue does not have"));
      it = lines.erase(it);
    }
    // Rows are built straight from the surviving lines instead of through AddProduct, which would
    // merge them into the lines they came from.
    for (const auto& line : lines) {
      CartItem* row = TakeRow();
      row->Setup(line, this, type);
      m_CartItems.push_back(row);
    }
  }
  UpdateTotalPrice();
}

void MarketShoppingCart::Start() {
  // The totals from waking used whatever managers existed then, and a missing one makes prices 0
  // or the order unaffordable.
  UpdateTotalPrice();
  if (PriceManager* prices = PriceManager::Instance()) prices->onCostsChanged.Add(this, &MarketShoppingCart::OnCostsChanged);
  if (MoneyManager* money = MoneyManager::Instance())
    money->onMoneyTransition.Add(this, &MarketShoppingCart::UpdateBalance);
  if (DayCycleManager* day = DayCycleManager::Instance()) {
    day->OnFullHour.Add(this, &MarketShoppingCart::TimeCheck);
    // The new day is listened to as well as the full hours, so that a market closed in the evening
    // is checked again when the day changes.
    day->OnStartedNewDay.Add(this, &MarketShoppingCart::TimeCheck, NewDayOrder::ORDERING_HOURS);
    day->OnDisabled.Add(this, &MarketShoppingCart::OnDayDisabled);
    m_ListeningToDay = true;
  }
  TimeCheck();
  // Start's state shows even when nothing changed since waking.
  if (m_ClosedMarketText) m_ClosedMarketText->SetActive(m_MarketClosed);
}

// Runs when the day clock goes off and again from Unsubscribe; the flag turns a second call into
// nothing. m_MarketClosed keeps its last value, as no more time checks arrive from the clock.
void MarketShoppingCart::OnDayDisabled() {
  DayCycleManager* day = DayCycleManager::Instance();
  if (!day || !m_ListeningToDay) return;
  day->OnFullHour.RemoveAll(this);
  day->OnStartedNewDay.RemoveAll(this);
  day->OnDisabled.RemoveAll(this);
  m_ListeningToDay = false;
}

void MarketShoppingCart::Unsubscribe() {
  OnDayDisabled();
  if (PriceManager* prices = PriceManager::Instance()) prices->onCostsChanged.RemoveAll(this);
  if (MoneyManager* money = MoneyManager::Instance()) money->onMoneyTransition.RemoveAll(this);
}

void MarketShoppingCart::OnDestroy() {
  Unsubscribe();
  // The pop-up's fade ends in this cart's indicator.
  if (tw::UIElement* e = m_CartMaxedIndicator->Element()) tw::Tweens::Kill(e);
}

// ---- Rows -----------------------------------------------------------------------------------

std::vector<std::shared_ptr<ItemQuantity>>& MarketShoppingCart::Lines(SalesType salesType) {
  // Returns the list itself, not a copy: callers add and erase in the cart data through it.
  return salesType == SalesType::SHELF ? m_CartData->FurnituresInCarts : m_CartData->ProductInCarts;
}

// The scroll list may hand out an element it has used before. The CartItem already bound to that
// element is then found and reused, which keeps one CartItem per element. Without an element the
// row still exists, so lines and rows stay matched even with no list on screen.
CartItem* MarketShoppingCart::TakeRow() {
  tw::UIElement* element = m_ContentParent ? m_ContentParent->TakeRow() : nullptr;
  if (element)
    for (auto& r : m_RowObjects)
      if (r->Row() == element) return r.get();
  m_RowObjects.push_back(std::make_unique<CartItem>());
  CartItem* row = m_RowObjects.back().get();
  if (element) row->Bind(*element);
  return row;
}

// A row with an element goes back to the list, and its CartItem stays in m_RowObjects for the next
// TakeRow. A row without one is destroyed here, so the caller must not use the pointer afterwards.
void MarketShoppingCart::ReturnRow(CartItem* row) {
  if (m_ContentParent && row->Row()) {
    m_ContentParent->ReturnRow(row->Row());
    return;
  }
  // A row without an element is not reused.
  m_RowObjects.erase(std::remove_if(m_RowObjects.begin(), m_RowObjects.end(), [&](auto& r) { return r.get() == row; }),
                     m_RowObjects.end());
}

// The type is compared too, because a product and a piece of furniture may have the same id.
CartItem* MarketShoppingCart::RowFor(int id, SalesType salesType) const {
  for (CartItem* row : m_CartItems)
    if (row->ProductID() == id && row->Type() == salesType) return row;
  return nullptr;
}

// ---- Counting and pricing -------------------------------------------------------------------

float MarketShoppingCart::UnitPrice(int id, SalesType salesType) {
  // The unit is what one count in the cart stands for: a piece of furniture, or a whole box of a
  // product. A product costing 1.25 with 12 in a box gives 15. Anything unknown gives 0, and the
  // result is not rounded yet.
  if (salesType == SalesType::SHELF) {
    IDManager* ids = IDManager::Instance();
    const FurnitureSO* so = ids ? ids->FurnitureSO(id) : nullptr;
    return so ? so->Cost : 0;
  }
  const ProductSO* so = PriceManager::FindProduct(id);
  PriceManager* prices = PriceManager::Instance();
  if (!so || !prices) return 0;
  return prices->CurrentCost(id) * float(so->GridLayoutInBox.productCount);
}

// Counts boxes and pieces, not the products inside the boxes. The sum is kept in 64 bits and
// capped, so large saved counts cannot overflow the int.
int MarketShoppingCart::ItemCountInCart() const {
  long long n = 0;
  for (const auto* lines : {&m_CartData->ProductInCarts, &m_CartData->FurnituresInCarts})
    for (const auto& line : *lines)
      if (line)
        for (const auto& [id, count] : line->Products) n += count;
  return int(std::min<long long>(n, INT32_MAX));
}

// The first row whose range holds the count decides. With rows [1, 10] at 5 and [11, 20] at 8, a
// count of 10 costs 5 and 15 costs 8; 25 is above the last row and also costs 8. An empty cart
// matches neither row and costs 0.
float MarketShoppingCart::CurrentShippingCost() const {
  int n = ItemCountInCart();
  for (const ShippingCost& s : m_ShippingCosts)
    if (s.ItemCount.x <= n && n <= s.ItemCount.y) return Money2(s.ShippingPrice);
  if (m_ShippingCosts.empty() || n <= m_ShippingCosts.back().ItemCount.y) return 0;
  return Money2(m_ShippingCosts.back().ShippingPrice);
}

// More than a question: a full cart also brings up the pop-up, unless it is already showing. With
// a limit of 20, a cart of 20 is full when more is to be added but not otherwise.
bool MarketShoppingCart::CartMaxed(bool willBeAddedMore) {
  int n = ItemCountInCart();
  bool full = willBeAddedMore ? n >= m_MaxItemCount : n > m_MaxItemCount;
  if (full && !m_CartMaxedIndicator->Shown()) m_CartMaxedIndicator->Show();
  return full;
}

// True means the whole amount went in. False can still mean a part was added: with a limit of 20,
// 18 in the cart and 5 asked for, 2 are added and the pop-up shows.
bool MarketShoppingCart::TryAddProduct(std::shared_ptr<ItemQuantity> salesItem, SalesType salesType) {
  if (!salesItem || !salesItem->HasProduct()) return false;
  if (CartMaxed(true)) return false;
  int n = ItemCountInCart();
  if ((long long)n + salesItem->FirstItemCount() <= m_MaxItemCount) {
    AddProduct(std::move(salesItem), salesType);
    return true;
  }
  // Changes the caller's own object, which then holds the amount really added.
  salesItem->SetFirstItemCount(m_MaxItemCount - n);
  AddProduct(std::move(salesItem), salesType);
  m_CartMaxedIndicator->Show();
  return false;
}

// Does not check the cart's limit; TryAddProduct does that before calling. A line with the same id
// takes the amount over and the passed object is not kept, otherwise the object itself becomes the
// new line.
void MarketShoppingCart::AddProduct(std::shared_ptr<ItemQuantity> salesItem, SalesType salesType) {
  if (!salesItem || !salesItem->HasLabel()) return;
  int id = salesItem->FirstItemID();
  auto& lines = Lines(salesType);
  for (auto& line : lines) {
    if (!line || line->FirstItemID() != id) continue;
    // Added in 64 bits and capped, as two large counts could overflow an int.
    long long merged = (long long)line->FirstItemCount() + salesItem->FirstItemCount();
    line->SetFirstItemCount(int(std::min<long long>(merged, INT32_MAX)));
    if (CartItem* row = RowFor(id, salesType)) row->UpdateTotalPrice();
    UpdateTotalPrice();
    return;
  }
  CartItem* row = TakeRow();
  row->Setup(salesItem, this, salesType);
  m_CartItems.push_back(row);
  // Comes last because the pointer is empty after the move, and the row above is set up from it.
  lines.push_back(std::move(salesItem));
  UpdateTotalPrice();
}

// The id is read first because productData may belong to the line that is erased below, after
// which it must not be touched.
void MarketShoppingCart::RemoveProduct(const ItemQuantity& productData, SalesType salesType) {
  int id = productData.FirstItemID();
  auto& lines = Lines(salesType);
  // The row's own line when it is the very object, else the first of that identifier.
  auto line = std::find_if(lines.begin(), lines.end(), [&](auto& l) { return l.get() == &productData; });
  if (line == lines.end())
    line = std::find_if(lines.begin(), lines.end(), [&](auto& l) { return l && l->FirstItemID() == id; });
  auto row = std::find_if(m_CartItems.begin(), m_CartItems.end(),
                          [&](CartItem* r) { return r->Type() == salesType && r->Quantity().get() == &productData; });
  if (row == m_CartItems.end())
    row = std::find_if(m_CartItems.begin(), m_CartItems.end(),
                       [&](CartItem* r) { return r->Type() == salesType && r->ProductID() == id; });
  // Line and row are removed together or not at all, so the screen and the cart data keep
  // matching.
  if (line == lines.end() || row == m_CartItems.end()) return;
  CartItem* item = *row;
  // Taken out of the list before ReturnRow, which may destroy the row.
  m_CartItems.erase(row);
  lines.erase(line);
  ReturnRow(item);
  UpdateTotalPrice();
}

// ---- Totals on screen -----------------------------------------------------------------------

void MarketShoppingCart::UpdateTotalPrice() {
  float products = 0, furniture = 0;
  for (const auto& line : m_CartData->ProductInCarts)
    if (line) products += UnitPrice(line->FirstItemID(), SalesType::PRODUCT) * float(line->FirstItemCount());
  for (const auto& line : m_CartData->FurnituresInCarts)
    if (line) furniture += UnitPrice(line->FirstItemID(), SalesType::SHELF) * float(line->FirstItemCount());
  // Market costs carry fractions of a cent: the cart bills what it shows.
  m_ProductTotal = Money2(products);
  m_FurnitureTotal = Money2(furniture);
  // The sum of two amounts already rounded, so the parts booked separately in Purchase add up to
  // what is charged: 12.344 and 5.004 become 12.34 and 5.00, together 17.34.
  m_OrderTotalPrice = m_ProductTotal + m_FurnitureTotal;
  MoneyManager* money = MoneyManager::Instance();
  // Without a money manager the order counts as not affordable.
  UpdateUI(money && money->HasMoney(Total()));
}

void MarketShoppingCart::UpdateUI(bool hasMoney) {
  float shipping = CurrentShippingCost();
  tw::Color colour = hasMoney ? m_EnoughMoneyTextColor : m_NotEnoughMoneyTextColor;
  for (tw::UIText* t : m_OrderTotalTexts) t->SetText(Extensions::ToMoneyText(m_OrderTotalPrice, t->FontSize));
  for (tw::UIText* t : m_TotalPriceTexts) {
    t->SetText(Extensions::ToMoneyText(m_OrderTotalPrice + shipping, t->FontSize));
    t->TextColor = colour;
  }
  int n = ItemCountInCart();
  if (m_CartItemCountText) m_CartItemCountText->SetText(std::to_string(n) + "/" + std::to_string(m_MaxItemCount));
  if (m_CartButtonCountText) m_CartButtonCountText->SetText(std::to_string(n));
  if (CurrentShippingCostText) CurrentShippingCostText->SetText(Extensions::ToMoneyText(shipping, CurrentShippingCostText->FontSize));
  // Both arguments are ignored. This call also colours the total texts again by its own
  // comparison, so its colour is the one left showing.
  UpdateBalance(0, MoneyManager::TransitionType::SUPPLY_COSTS);
}

// Has the parameters of the money event so that it can be its handler, but reads the balance
// afresh instead of using them. Changes of money, cart and opening hours all pass through here,
// which keeps the button's state current.
void MarketShoppingCart::UpdateBalance(float, MoneyManager::TransitionType) {
  MoneyManager* money = MoneyManager::Instance();
  float balance = money ? money->Money() : 0;
  float total = Total();
  if (m_BalanceText) m_BalanceText->SetText(Extensions::ToMoneyText(balance, m_BalanceText->FontSize));
  tw::Color colour = balance >= total ? m_EnoughMoneyTextColor : m_NotEnoughMoneyTextColor;
  if (m_RemainingMoneyText) {
    m_RemainingMoneyText->TextColor = colour;
    // Goes below zero when money is short: a balance of 50 and a total of 62.50 show -12.50 in the
    // other colour.
    m_RemainingMoneyText->SetText(Extensions::ToMoneyText(balance - total, m_RemainingMoneyText->FontSize));
  }
  for (tw::UIText* t : m_TotalPriceTexts) t->TextColor = colour;
  if (m_PurchaseButton) m_PurchaseButton->Interactable = CanPurchase();
}

// ---- Ordering hours -------------------------------------------------------------------------

bool MarketShoppingCart::TooLateToOrderGoods() const {
  DayCycleManager* day = DayCycleManager::Instance();
  // Without a day clock it is never too late.
  return day && day->IsAtOrAfter(m_LatestTimeForOrdering, m_AM);
}

void MarketShoppingCart::SetCloseMarket(bool closed) {
  if (closed == m_MarketClosed) return;
  // Set before UpdateBalance, because CanPurchase reads it to switch the button.
  m_MarketClosed = closed;
  UpdateBalance(0, MoneyManager::TransitionType::SUPPLY_COSTS);
  if (m_ClosedMarketText) m_ClosedMarketText->SetActive(closed);
}

// Works the state out from the clock each time, so extra calls do no harm and a new day can open
// the market again.
void MarketShoppingCart::TimeCheck() { SetCloseMarket(TooLateToOrderGoods()); }

void MarketShoppingCart::SetEnableCartWindow(bool enable) {
  // The shop switches the window when there is one; the window is set directly only without it.
  if (ShopManager* shop = ShopManager::Instance()) {
    shop->ShowCartWindow(enable);
  } else if (m_CartWindow) {
    m_CartWindow->SetActive(enable);
  }
}

bool MarketShoppingCart::EnableCartWindow() const { return m_CartWindow && m_CartWindow->ActiveSelf(); }

// ---- Paying ---------------------------------------------------------------------------------

bool MarketShoppingCart::CanPurchase() const {
  MoneyManager* money = MoneyManager::Instance();
  // Asks for a line instead of a total above 0, since a total of 0 does not tell an empty cart
  // from one whose items have no price.
  bool hasLine = !m_CartData->ProductInCarts.empty() || !m_CartData->FurnituresInCarts.empty();
  return money && hasLine && !m_MarketClosed && money->HasMoney(Total());
}

void MarketShoppingCart::UpdateAverageCosts() {
  PriceManager* prices = PriceManager::Instance();
  if (!prices) return;
  for (const auto& line : m_CartData->ProductInCarts) {
    if (!line) continue;
    int id = line->FirstItemID();
    const ProductSO* so = PriceManager::FindProduct(id);
    if (!so) continue;
    // Passes single products with their single cost, not boxes with the box price: 3 boxes of 12
    // count as 36.
    prices->UpdateAverageCost(id, line->FirstItemCount() * so->GridLayoutInBox.productCount, prices->CurrentCost(id));
  }
}

// Gives false and changes nothing when a condition fails. After that the order of steps matters:
// costs are averaged before the delivery, and the cart is emptied only after everything that reads
// its lines or totals.
bool MarketShoppingCart::Purchase() {
  // The state of the hour is the day clock's, whatever path asks (a click queued as the clock
  // struck, the console): the button's conditions are checked here again.
  if (TooLateToOrderGoods() || m_MarketClosed || !CanPurchase()) return false;
  MoneyManager* money = MoneyManager::Instance();
  float shipping = CurrentShippingCost();
  float total = m_OrderTotalPrice + shipping;
  int items = ItemCountInCart();

  // The units bought are weighed in before the new boxes add to the inventory.
  UpdateAverageCosts();
  // Points are given for each box or piece, not for each product inside: 5 boxes at 2 points make
  // 10.
  if (StoreLevelManager* level = StoreLevelManager::Instance()) level->AddPoint(m_StorePointPerEachItemPurchased * items);
  if (DailyStatisticsManager* stats = DailyStatisticsManager::Instance()) {
    // Costs are booked as negative amounts, with shipping on the supply side. Products of 40,
    // shipping of 5 and furniture of 100 book -45 and -100, which matches the -145 taken from the
    // money below.
    stats->DailyStatisticsData().SupplyCosts -= m_ProductTotal + shipping;
    stats->DailyStatisticsData().UpgradeCosts -= m_FurnitureTotal;
  }
  money->MoneyTransition(-total, MoneyManager::TransitionType::SUPPLY_COSTS);
  // Reads the lines of the cart, so it has to come before CleanCart.
  if (DeliveryManager* delivery = DeliveryManager::Instance()) delivery->Delivery(*m_CartData);
  IDManager* ids = IDManager::Instance();
  bool display = false;
  for (const auto& line : m_CartData->FurnituresInCarts)
    if (line && ids && dynamic_cast<const DisplaySO*>(ids->FurnitureSO(line->FirstItemID()))) display = true;
  // Raised once for an order, however many displays are in it, and after the delivery.
  if (display)
    if (DisplayManager* displays = DisplayManager::Instance()) displays->onPurchasedDisplay.Invoke();
  CleanCart();
  if (IOnboarding* onboarding = IOnboarding::Current())
    if (onboarding->Step() == IOnboarding::OrderGoods) onboarding->NextStep(0, false);
  return true;
}

void MarketShoppingCart::CleanCart() {
  for (CartItem* row : std::vector<CartItem*>(m_CartItems)) ReturnRow(row);
  // Cleared right after the rows are returned, as rows without an element no longer exist by then.
  m_CartItems.clear();
  m_CartData->Clear();
  UpdateTotalPrice();
}

// The list of changed ids is ignored and every row is repriced. The total follows from the current
// costs, not from the rows.
void MarketShoppingCart::OnCostsChanged(const std::vector<int>&) {
  for (CartItem* row : m_CartItems) row->UpdateUnitPrice();
  UpdateTotalPrice();
}

}  // namespace tillwick
