/*
 * Fills the computer's furniture list and sells from it. Configure reads the list path and row
 * layout, Start builds one row per furniture that can be set up and wires its buttons, and every
 * change of count or money goes through Refresh, which rewrites the totals and switches the Buy
 * buttons. Buy checks the money again, books the cost and points, and hands the boxes to the
 * delivery. The count chosen in a row lives in its Item and is kept after a purchase.
 */
#include "game/furniture/FurnitureMarket.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIText.h"
#include "game/computer/DeliveryManager.h"
#include "game/core/Extensions.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/growth/StoreLevelManager.h"
#include "game/stock/DisplayManager.h"

namespace tillwick {

namespace {
// The kinds this store can set up today (plain furniture, displays and checkouts); racks join
// with their own work.
bool Registrable(const FurnitureSO& so) { return !dynamic_cast<const RackSO*>(&so); }
}  // namespace

void FurnitureMarket::Configure(tw::FieldReader& f) {
  f.Read("m_List", m_ListPath);
  if (m_ListPath.empty()) f.Fail("m_List", "must name the scroll list the furniture goes into");
  // The layout is loaded once here; the row factory in Start builds each row from this document.
  m_ItemDocument = tw::ReadLayoutField(f, "m_ItemLayout", m_ItemLayout, true);
  f.Read("m_StorePointPerEachItemPurchased", m_StorePointPerEachItemPurchased);
}

void FurnitureMarket::Start() {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  IDManager* ids = IDManager::Instance();
  if (!canvas || !ids || m_ItemDocument.is_null()) return;
  m_List = canvas->Find<tw::UIScrollList>(m_ListPath);
  if (!m_List) {
    tw::Log::Warning("FurnitureMarket: no scroll list \"" + m_ListPath + "\" for the furniture");
    return;
  }
  // Has to be in place before the first TakeRow below, as it is what makes the rows.
  m_List->SetRowFactory([this]() -> std::unique_ptr<tw::UIElement> {
    tw::UILayoutResult item = tw::UILayoutLoader::FromJson(m_ItemDocument, m_ItemLayout);
    if (!item.Ok()) {
      tw::Log::Error(item.Error);
      return nullptr;
    }
    return std::move(item.Root);
  });
  for (const auto& so : ids->Furnitures()) {
    if (!so || !Registrable(*so)) continue;
    tw::UIElement* row = m_List->TakeRow();
    // Further rows would come from the same layout, so one failure ends the filling instead of
    // repeating for each furniture.
    if (!row) break;
    Item item;
    item.FurnitureID = so->ID;
    item.Row = row;
    item.CountText = row->Find<tw::UIText>("Count");
    item.TotalText = row->Find<tw::UIText>("Buy/Text");
    item.Buy = row->Find<tw::UIButton>("Buy");
    if (auto* name = row->Find<tw::UIText>("Name")) name->SetText(so->FurnitureName);
    if (auto* cost = row->Find<tw::UIText>("Cost")) cost->SetText(Extensions::ToMoneyText(so->Cost, cost->FontSize));
    // The handlers keep the identifier and look the item up on each click, because a pointer into
    // m_Items would go stale when push_back moves the items.
    int id = so->ID;
    if (auto* less = row->Find<tw::UIButton>("Less")) less->onClick.Add(this, [this, id] {
      if (Item* i = Find(id)) SetCount(id, i->Count - 1);
    });
    if (auto* more = row->Find<tw::UIButton>("More")) more->onClick.Add(this, [this, id] {
      if (Item* i = Find(id)) SetCount(id, i->Count + 1);
    });
    if (item.Buy) item.Buy->onClick.Add(this, [this, id] { Buy(id); });
    m_Items.push_back(item);
  }
  // A changed balance can make a total affordable or not, so the Buy buttons are worked out again
  // on each transition.
  if (MoneyManager* money = MoneyManager::Instance())
    money->onMoneyTransition.Add(this, [this](float, MoneyManager::TransitionType) { Refresh(); });
  Refresh();
}

void FurnitureMarket::OnDestroy() {
  // The handler holds this component, so it must not outlive it in the money manager's list.
  if (MoneyManager* money = MoneyManager::Instance()) money->onMoneyTransition.RemoveAll(this);
}

FurnitureMarket::Item* FurnitureMarket::Find(int furnitureID) {
  for (Item& i : m_Items)
    if (i.FurnitureID == furnitureID) return &i;
  return nullptr;
}

float FurnitureMarket::Total(const Item& item) const {
  IDManager* ids = IDManager::Instance();
  const FurnitureSO* so = ids ? ids->FurnitureSO(item.FurnitureID) : nullptr;
  // A cost of 120 with a count of 3 gives 360; an unknown identifier gives 0, which Buy turns
  // down.
  return so ? so->Cost * float(item.Count) : 0;
}

void FurnitureMarket::SetCount(int furnitureID, int count) {
  Item* item = Find(furnitureID);
  if (!item) return;
  // Less at 1 and More at the maximum leave the count as it is, so a row never stands for an empty
  // order.
  item->Count = std::clamp(count, 1, kMaxCount);
  Refresh();
}

void FurnitureMarket::Refresh() {
  MoneyManager* money = MoneyManager::Instance();
  for (Item& item : m_Items) {
    float total = Total(item);
    if (item.CountText) item.CountText->SetText(std::to_string(item.Count));
    if (item.TotalText) item.TotalText->SetText("BUY " + Extensions::ToMoneyText(total, item.TotalText->FontSize));
    // Without a money manager the button stays off.
    if (item.Buy) item.Buy->Interactable = money && money->HasMoney(total);
  }
}

bool FurnitureMarket::Buy(int furnitureID) {
  Item* item = Find(furnitureID);
  MoneyManager* money = MoneyManager::Instance();
  if (!item || !money) return false;
  float total = Total(*item);
  // Checked again here because Buy is public and can be called without the button, whose state
  // comes from the last Refresh.
  if (total <= 0 || !money->HasMoney(total)) return false;
  int pieces = item->Count;
  // Points count per piece, not per order: at the default of 2, three pieces earn 6.
  if (StoreLevelManager* level = StoreLevelManager::Instance()) level->AddPoint(m_StorePointPerEachItemPurchased * pieces);
  // A furniture purchase is an upgrade of the store on the day's statement.
  if (DailyStatisticsManager* stats = DailyStatisticsManager::Instance()) stats->DailyStatisticsData().UpgradeCosts -= total;
  money->MoneyTransition(-total, MoneyManager::TransitionType::SUPPLY_COSTS);
  if (DeliveryManager* delivery = DeliveryManager::Instance()) {
    CartData order;
    // The line carries the price of one piece, so the total is divided back: 360 for 3 pieces
    // gives 120.
    auto line = std::make_shared<ItemQuantity>(furnitureID, total / float(pieces));
    line->Products[furnitureID] = pieces;
    order.FurnituresInCarts.push_back(line);
    delivery->Delivery(order);
  }
  IDManager* ids = IDManager::Instance();
  // Only displays raise this event; other furniture is bought without it.
  if (ids && dynamic_cast<const DisplaySO*>(ids->FurnitureSO(furnitureID)))
    if (DisplayManager* displays = DisplayManager::Instance()) displays->onPurchasedDisplay.Invoke();
  return true;
}

}  // namespace tillwick
