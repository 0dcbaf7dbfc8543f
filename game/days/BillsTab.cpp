/*
 * Turns payment records into list rows. Awake docks the layout and gives each scroll list a
 * factory for new rows; Start adds the records that already exist and then subscribes, after which
 * events from the expenses, day and money managers add, remove and refresh rows. The items belong
 * to m_Items, keyed by their row, while m_BillItems and m_RentItems hold plain pointers to those
 * now showing a record. A paid record's row goes back to its list and keeps its item for reuse.
 */
#include "game/days/BillsTab.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIScrollList.h"
#include "game/days/BillItem.h"
#include "game/days/DayCycleManager.h"
#include "game/days/DaysUI.h"
#include "game/days/ExpensesManager.h"

namespace tillwick {

BillsTab::BillsTab() = default;
BillsTab::~BillsTab() = default;

void BillsTab::Configure(tw::FieldReader& f) {
  m_Layout = tw::ReadLayoutField(f, "m_Layout", m_LayoutPath, true);
  f.Read("m_Window", m_WindowPath);
  m_BillItemTemplate = tw::ReadLayoutField(f, "m_BillItemTemplate", m_BillItemTemplatePath, true);
  m_RentItemTemplate = tw::ReadLayoutField(f, "m_RentItemTemplate", m_RentItemTemplatePath, true);
  f.Read("m_BillsList", m_BillsListPath);
  f.Read("m_RentsList", m_RentsListPath);
  f.Read("m_NoBillsPlaceholder", m_NoBillsPlaceholderPath);
  f.Read("m_NoRentsPlaceholder", m_NoRentsPlaceholderPath);
  f.Read("m_DefaultDueColor", m_DefaultDueColor);
  f.Read("m_CloseDueColor", m_CloseDueColor);
}

// ---- Life ----

void BillsTab::Awake() {
  if (m_Layout.is_null()) return;
  // A window given through SetWindow before this point wins; the path is looked up only when there
  // is none.
  if (!m_WindowElement.Get()) m_WindowElement = tw::UIElement::Ref(FindUIElement<tw::UIElement>(m_WindowPath, "BillsTab"));
  if (!m_Docked.Build(m_Layout, m_LayoutPath, m_WindowElement.Get())) return;
  auto find = [&](const std::string& path) { return m_Docked.Find(path, "BillsTab"); };
  m_BillsList = find(m_BillsListPath);
  m_RentsList = find(m_RentsListPath);
  m_NoBillsPlaceholder = find(m_NoBillsPlaceholderPath);
  m_NoRentsPlaceholder = find(m_NoRentsPlaceholderPath);
  // The flag is captured by value, so each list's factory keeps building its own kind of row after
  // the loop ends.
  for (bool rents : {false, true})
    if (tw::UIScrollList* list = List(rents)) list->SetRowFactory([this, rents] { return MakeRow(rents); });
}

void BillsTab::Start() {
  if (ExpensesManager* expenses = ExpensesManager::Instance()) {
    for (const auto& bill : expenses->Bills()) AddItem(bill);
    for (const auto& rent : expenses->Rents()) AddItem(rent);
  }
  // With no records AddItem never ran, so the placeholders need setting here too.
  UpdatePlaceholders();
  Subscribe();
}

// The first enable comes before Start, which subscribes once the existing records have their rows;
// later enables subscribe here.
void BillsTab::OnEnable() {
  if (HasStarted()) Subscribe();
}

void BillsTab::OnDisable() {
  UnsubscribeFromExpenses();
  UnsubscribeFromDay();
  UnsubscribeFromMoney();
}

void BillsTab::OnDestroy() {
  // The items let go of their buttons while the rows still live; then the tab leaves its window.
  m_BillItems.clear();
  m_RentItems.clear();
  // Destroys the items, so the two lists of plain pointers into this map are emptied first.
  m_Items.clear();
  m_Docked.Leave();
}

// A null pointer means not subscribed: calling this again never adds a listener twice, and a
// manager that was missing earlier is picked up then.
void BillsTab::Subscribe() {
  if (!m_Expenses && (m_Expenses = ExpensesManager::Instance())) {
    m_Expenses->OnBillDataChanged.Add(this, &BillsTab::OnBillDataChanged);
    m_Expenses->OnDisabled.Add(this, &BillsTab::UnsubscribeFromExpenses);
  }
  if (!m_Day && (m_Day = DayCycleManager::Instance())) {
    m_Day->OnStartedNewDay.Add(this, &BillsTab::CheckDueDates, NewDayOrder::BILL_LISTS_REFRESH);
    m_Day->OnDisabled.Add(this, &BillsTab::UnsubscribeFromDay);
  }
  if (!m_Money && (m_Money = MoneyManager::Instance())) {
    m_Money->onMoneyTransition.Add(this, &BillsTab::RefreshPayButtons);
    m_Money->onDisabled.Add(this, &BillsTab::UnsubscribeFromMoney);
  }
}

// Called from the tab's own OnDisable and from the manager's OnDisabled, whichever comes first;
// the second call finds null and returns. The day and money versions work the same way.
void BillsTab::UnsubscribeFromExpenses() {
  if (!m_Expenses) return;
  m_Expenses->OnBillDataChanged.RemoveAll(this);
  m_Expenses->OnDisabled.RemoveAll(this);
  m_Expenses = nullptr;
}

void BillsTab::UnsubscribeFromDay() {
  if (!m_Day) return;
  m_Day->OnStartedNewDay.RemoveAll(this);
  m_Day->OnDisabled.RemoveAll(this);
  m_Day = nullptr;
}

void BillsTab::UnsubscribeFromMoney() {
  if (!m_Money) return;
  m_Money->onMoneyTransition.RemoveAll(this);
  m_Money->onDisabled.RemoveAll(this);
  m_Money = nullptr;
}

// ---- Rows ----

tw::UIScrollList* BillsTab::List(bool rents) const {
  // Null when the element is gone or is not a scroll list, so callers check the result.
  return dynamic_cast<tw::UIScrollList*>((rents ? m_RentsList : m_BillsList).Get());
}

std::unique_ptr<tw::UIElement> BillsTab::MakeRow(bool rents) const {
  const nlohmann::json& document = rents ? m_RentItemTemplate : m_BillItemTemplate;
  const std::string& path = rents ? m_RentItemTemplatePath : m_BillItemTemplatePath;
  tw::UILayoutResult built = tw::UILayoutLoader::FromJson(document, path);
  if (!built.Ok()) {
    tw::Log::Error(built.Error);
    return nullptr;
  }
  return std::move(built.Root);
}

void BillsTab::OnBillDataChanged(std::shared_ptr<PlayerPaymentData> data, bool added) {
  if (added)
    AddItem(data);
  else
    RemoveItem(data);
}

// Rents and bills have their rows here; other kinds of record (loan instalments, wages) do not.
void BillsTab::AddItem(const std::shared_ptr<PlayerPaymentData>& data) {
  if (!data || (data->PaymentType != PlayerPaymentType::RENT && data->PaymentType != PlayerPaymentType::BILL)) return;
  bool rents = data->PaymentType == PlayerPaymentType::RENT;
  tw::UIScrollList* list = List(rents);
  tw::UIElement* row = list ? list->TakeRow() : nullptr;
  if (!row) return;
  // A row seen for the first time gets an empty slot here and its item below; a row reused from
  // the pool finds the item it had before.
  std::unique_ptr<BillItem>& item = m_Items[row];
  if (!item) item = std::make_unique<BillItem>(*row, m_DefaultDueColor, m_CloseDueColor);
  item->Setup(data);
  (rents ? m_RentItems : m_BillItems).push_back(item.get());
  UpdatePlaceholders();
}

void BillsTab::RemoveItem(const std::shared_ptr<PlayerPaymentData>& data) {
  if (!data) return;
  // Any kind other than rent searches the bill items; a loan record, which never got a row, is not
  // found there and nothing changes.
  bool rents = data->PaymentType == PlayerPaymentType::RENT;
  std::vector<BillItem*>& items = rents ? m_RentItems : m_BillItems;
  auto it = std::find_if(items.begin(), items.end(), [&](BillItem* i) { return i->Data() == data; });
  if (it == items.end()) return;
  // Copied out because the erase invalidates the iterator; the item itself lives on in m_Items.
  BillItem* item = *it;
  items.erase(it);
  if (tw::UIScrollList* list = List(rents)) list->ReturnRow(item->Row());
  item->Setup(nullptr);
  UpdatePlaceholders();
}

void BillsTab::CheckDueDates() {
  for (auto* items : {&m_BillItems, &m_RentItems})
    for (BillItem* item : *items) item->CheckDueDate();
}

// Both arguments are ignored: each shown row is refreshed whatever the amount or kind of
// transition.
void BillsTab::RefreshPayButtons(float, MoneyManager::TransitionType) {
  for (auto* items : {&m_BillItems, &m_RentItems})
    for (BillItem* item : *items) item->RefreshPayButton();
}

// Goes by the items in show, not by m_Items, which also holds those of pooled rows.
void BillsTab::UpdatePlaceholders() {
  if (tw::UIElement* p = m_NoBillsPlaceholder.Get()) p->SetActive(m_BillItems.empty());
  if (tw::UIElement* p = m_NoRentsPlaceholder.Get()) p->SetActive(m_RentItems.empty());
}

}  // namespace tillwick
