/*
 * Builds the loan items once at Start, from the bank's saved loans, and from then on only passes
 * events to them. Awake must have found the list and given it a row factory before Start takes
 * rows. The bank, the ledger and the store level are followed independently, each with its own
 * pointer that is non-null while subscribed. Disabling drops the subscriptions but keeps the
 * items, and enabling again restores them.
 */
#include "game/days/LoansTab.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIScrollList.h"
#include "game/days/BankManager.h"
#include "game/days/DaysUI.h"
#include "game/days/LoanItem.h"
#include "game/growth/StoreLevelManager.h"

namespace tillwick {

LoansTab::LoansTab() = default;
LoansTab::~LoansTab() = default;

void LoansTab::Configure(tw::FieldReader& f) {
  f.Read("m_Content", m_ContentPath);
  m_ItemTemplate = tw::ReadLayoutField(f, "m_ItemTemplate", m_ItemTemplatePath, true);
}

// ---- Life ----

void LoansTab::Awake() {
  // A list given through SetContent beforehand wins over the path.
  if (!m_ContentElement.Get()) m_ContentElement = tw::UIElement::Ref(FindUIElement<tw::UIElement>(m_ContentPath, "LoansTab"));
  if (m_ContentElement.Get() && !List()) tw::Log::Warning("LoansTab: \"" + m_ContentPath + "\" is not a scroll list");
  if (tw::UIScrollList* list = List()) list->SetRowFactory([this] { return MakeRow(); });
}

void LoansTab::Start() {
  BankManager* bank = BankManager::Instance();
  tw::UIScrollList* list = List();
  if (bank && list) {
    // Without a level manager the store counts as level 1.
    int level = StoreLevelManager::Instance() ? StoreLevelManager::Instance()->CurrentLevel() : 1;
    for (const auto& loan : bank->Loans()) {
      const BankCreditSO* credit = bank->Credit(loan->LoanID);
      if (!credit) continue;  // kept in the save, offered nowhere (the bank logged it)
      tw::UIElement* row = list->TakeRow();
      if (!row) break;
      // Items are kept per row: operator[] adds an empty slot for a row not seen before, and an
      // item already made for the row is bound again instead of rebuilt.
      std::unique_ptr<LoanItem>& item = m_ItemsByRow[row];
      if (!item) item = std::make_unique<LoanItem>(*row);
      item->Setup(loan, credit, level);
      m_Items.push_back(item.get());
    }
  }
  // The handlers walk m_Items, so the items are made first.
  Subscribe();
}

void LoansTab::OnEnable() {
  // Before Start has run this leaves subscribing to Start; later it takes up again what OnDisable
  // dropped.
  if (HasStarted()) Subscribe();
}

void LoansTab::OnDisable() {
  UnsubscribeFromBank();
  UnsubscribeFromMoney();
  UnsubscribeFromLevel();
}

// The items let go of their buttons and sliders while the rows still live.
void LoansTab::OnDestroy() {
  if (tw::UIScrollList* list = List())
    for (LoanItem* item : m_Items) list->ReturnRow(item->Row());
  // These are bare pointers to items the map owns, so they go before the map frees them.
  m_Items.clear();
  m_ItemsByRow.clear();
}

// Can be called repeatedly: a source already held is skipped, so nothing is added twice, and one
// that was absent earlier is picked up now. Each source's onDisabled leads back to the matching
// unsubscribe, so no pointer outlives its use.
void LoansTab::Subscribe() {
  if (!m_Bank && (m_Bank = BankManager::Instance())) {
    m_Bank->OnLoanBillDataChanged.Add(this, &LoansTab::OnLoanBillDataChanged);
    m_Bank->onTakenLoan.Add(this, &LoansTab::OnTakenLoan);
    m_Bank->onCompletedLoan.Add(this, &LoansTab::OnCompletedLoan);
    m_Bank->onDisabled.Add(this, &LoansTab::UnsubscribeFromBank);
  }
  if (!m_Money && (m_Money = MoneyManager::Instance())) {
    m_Money->onMoneyTransition.Add(this, &LoansTab::OnMoneyTransition);
    m_Money->onDisabled.Add(this, &LoansTab::UnsubscribeFromMoney);
  }
  if (!m_Level && (m_Level = StoreLevelManager::Instance())) {
    m_Level->onLevelChanged.Add(this, &LoansTab::OnLevelChanged);
    m_Level->onDisabled.Add(this, &LoansTab::UnsubscribeFromLevel);
  }
}

void LoansTab::UnsubscribeFromBank() {
  if (!m_Bank) return;
  m_Bank->OnLoanBillDataChanged.RemoveAll(this);
  m_Bank->onTakenLoan.RemoveAll(this);
  m_Bank->onCompletedLoan.RemoveAll(this);
  m_Bank->onDisabled.RemoveAll(this);
  // Null marks the bank as not followed, which lets Subscribe attach again.
  m_Bank = nullptr;
}

void LoansTab::UnsubscribeFromMoney() {
  if (!m_Money) return;
  m_Money->onMoneyTransition.RemoveAll(this);
  m_Money->onDisabled.RemoveAll(this);
  m_Money = nullptr;
}

void LoansTab::UnsubscribeFromLevel() {
  if (!m_Level) return;
  m_Level->onLevelChanged.RemoveAll(this);
  m_Level->onDisabled.RemoveAll(this);
  m_Level = nullptr;
}

// ---- Items ----

tw::UIScrollList* LoansTab::List() const { return dynamic_cast<tw::UIScrollList*>(m_ContentElement.Get()); }

std::unique_ptr<tw::UIElement> LoansTab::MakeRow() const {
  tw::UILayoutResult built = tw::UILayoutLoader::FromJson(m_ItemTemplate, m_ItemTemplatePath);
  if (!built.Ok()) {
    tw::Log::Error(built.Error);
    return nullptr;
  }
  return std::move(built.Root);
}

LoanItem* LoansTab::ItemOf(int loanID) const {
  for (LoanItem* item : m_Items)
    if (item->LoanID() == loanID) return item;
  return nullptr;
}

// The record is ignored; a repayment added or removed redraws the taken layout of all items.
void LoansTab::OnLoanBillDataChanged(std::shared_ptr<PlayerPaymentData>, bool) {
  for (LoanItem* item : m_Items) item->RefreshTakenLayout();
}

void LoansTab::OnTakenLoan(int loanID) {
  // An item already showing TAKEN is left alone, so its status is not set twice.
  if (LoanItem* item = ItemOf(loanID); item && item->Status() != LoanStatus::TAKEN) item->SetStatus(LoanStatus::TAKEN);
}

void LoansTab::OnCompletedLoan(int loanID) {
  if (LoanItem* item = ItemOf(loanID); item && item->Status() != LoanStatus::AVAILABLE) item->SetStatus(LoanStatus::AVAILABLE);
}

void LoansTab::OnMoneyTransition(float, MoneyManager::TransitionType) {
  for (LoanItem* item : m_Items) item->RefreshPayOffButton();
}

void LoansTab::OnLevelChanged(bool) {
  // The event's bool carries no level, so the number is read from the manager.
  int level = m_Level ? m_Level->CurrentLevel() : 1;
  for (LoanItem* item : m_Items) item->OnLevelChanged(level);
}

}  // namespace tillwick
