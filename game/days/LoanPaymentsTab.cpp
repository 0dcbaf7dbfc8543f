#include "game/days/LoanPaymentsTab.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/days/BankManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/DaysUI.h"

namespace tillwick {

LoanPaymentsTab::LoanPaymentsTab() = default;
LoanPaymentsTab::~LoanPaymentsTab() = default;

void LoanPaymentsTab::Configure(tw::FieldReader& f) {
  m_Layout = tw::ReadLayoutField(f, "m_Layout", m_LayoutPath, true);
  f.Read("m_Window", m_WindowPath);
  f.Read("m_Content", m_ContentPath);
  m_ItemTemplate = tw::ReadLayoutField(f, "m_ItemTemplate", m_ItemTemplatePath, true);
  f.Read("m_Placeholder", m_PlaceholderPath);
  f.Read("m_LoansTaken", m_LoansTakenPath);
  f.Read("m_PaymentsRemaining", m_PaymentsRemainingPath);
  f.Read("m_LatePaymentFee", m_LatePaymentFeePath);
  f.Read("m_TotalDebt", m_TotalDebtPath);
  f.Read("m_DefaultDueColor", m_Colors.Default);
  f.Read("m_CloseDueColor", m_Colors.Close);
  f.Read("m_OverdueColor", m_Colors.Overdue);
}

// ---- Life ----

void LoanPaymentsTab::Awake() {
  if (!m_ContentElement.Get()) m_ContentElement = tw::UIElement::Ref(FindUIElement<tw::UIElement>(m_ContentPath, "LoanPaymentsTab"));
  if (m_ContentElement.Get() && !List()) tw::Log::Warning("LoanPaymentsTab: \"" + m_ContentPath + "\" is not a scroll list");
  if (tw::UIScrollList* list = List()) list->SetRowFactory([this] { return MakeRow(); });
  if (m_Layout.is_null()) return;
  if (!m_WindowElement.Get()) m_WindowElement = tw::UIElement::Ref(FindUIElement<tw::UIElement>(m_WindowPath, "LoanPaymentsTab"));
  if (!m_Docked.Build(m_Layout, m_LayoutPath, m_WindowElement.Get())) return;
  auto find = [&](const std::string& path) { return m_Docked.Find(path, "LoanPaymentsTab"); };
  m_Placeholder = find(m_PlaceholderPath);
  m_LoansTaken = find(m_LoansTakenPath);
  m_PaymentsRemaining = find(m_PaymentsRemainingPath);
  m_LatePaymentFee = find(m_LatePaymentFeePath);
  m_TotalDebt = find(m_TotalDebtPath);
}

void LoanPaymentsTab::Start() {
  if (BankManager* bank = BankManager::Instance())
    for (const auto& repayment : bank->LoanRepayments()) AddItem(repayment);
  UpdatePlaceholder();
  RefreshSummaries();
  Subscribe();
}

void LoanPaymentsTab::OnEnable() {
  if (HasStarted()) Subscribe();
}

void LoanPaymentsTab::OnDisable() {
  UnsubscribeFromBank();
  UnsubscribeFromMoney();
  UnsubscribeFromDay();
}

// The items let go of their buttons while the rows still live; then the layout leaves its tab.
void LoanPaymentsTab::OnDestroy() {
  if (tw::UIScrollList* list = List())
    for (LoanRepaymentItem* item : m_Items) list->ReturnRow(item->Row());
  m_Items.clear();
  m_ItemsByRow.clear();
  m_Docked.Leave();
}

void LoanPaymentsTab::Subscribe() {
  if (!m_Bank && (m_Bank = BankManager::Instance())) {
    m_Bank->OnLoanBillDataChanged.Add(this, &LoanPaymentsTab::OnLoanBillDataChanged);
    m_Bank->onTakenLoan.Add(this, &LoanPaymentsTab::OnLoansChanged);
    m_Bank->onCompletedLoan.Add(this, &LoanPaymentsTab::OnLoansChanged);
    m_Bank->onDisabled.Add(this, &LoanPaymentsTab::UnsubscribeFromBank);
  }
  if (!m_Money && (m_Money = MoneyManager::Instance())) {
    m_Money->onMoneyTransition.Add(this, &LoanPaymentsTab::OnMoneyTransition);
    m_Money->onDisabled.Add(this, &LoanPaymentsTab::UnsubscribeFromMoney);
  }
  if (!m_Day && (m_Day = DayCycleManager::Instance())) {
    m_Day->OnStartedNewDay.Add(this, &LoanPaymentsTab::OnStartedNewDay, NewDayOrder::BILL_LISTS_REFRESH);
    m_Day->OnDisabled.Add(this, &LoanPaymentsTab::UnsubscribeFromDay);
  }
}

void LoanPaymentsTab::UnsubscribeFromBank() {
  if (!m_Bank) return;
  m_Bank->OnLoanBillDataChanged.RemoveAll(this);
  m_Bank->onTakenLoan.RemoveAll(this);
  m_Bank->onCompletedLoan.RemoveAll(this);
  m_Bank->onDisabled.RemoveAll(this);
  m_Bank = nullptr;
}

void LoanPaymentsTab::UnsubscribeFromMoney() {
  if (!m_Money) return;
  m_Money->onMoneyTransition.RemoveAll(this);
  m_Money->onDisabled.RemoveAll(this);
  m_Money = nullptr;
}

void LoanPaymentsTab::UnsubscribeFromDay() {
  if (!m_Day) return;
  m_Day->OnStartedNewDay.RemoveAll(this);
  m_Day->OnDisabled.RemoveAll(this);
  m_Day = nullptr;
}

// ---- Rows ----

tw::UIScrollList* LoanPaymentsTab::List() const { return dynamic_cast<tw::UIScrollList*>(m_ContentElement.Get()); }

std::unique_ptr<tw::UIElement> LoanPaymentsTab::MakeRow() const {
  tw::UILayoutResult built = tw::UILayoutLoader::FromJson(m_ItemTemplate, m_ItemTemplatePath);
  if (!built.Ok()) {
    tw::Log::Error(built.Error);
    return nullptr;
  }
  return std::move(built.Root);
}

void LoanPaymentsTab::OnLoanBillDataChanged(std::shared_ptr<PlayerPaymentData> data, bool added) {
  if (added)
    AddItem(data);
  else
    RemoveItem(data);
  RefreshSummaries();
}

void LoanPaymentsTab::AddItem(const std::shared_ptr<PlayerPaymentData>& data) {
  tw::UIScrollList* list = List();
  tw::UIElement* row = data && list ? list->TakeRow() : nullptr;
  if (!row) return;
  std::unique_ptr<LoanRepaymentItem>& item = m_ItemsByRow[row];
  if (!item) item = std::make_unique<LoanRepaymentItem>(*row, m_Colors);
  item->Setup(data);
  m_Items.push_back(item.get());
  UpdatePlaceholder();
}

void LoanPaymentsTab::RemoveItem(const std::shared_ptr<PlayerPaymentData>& data) {
  auto it = std::find_if(m_Items.begin(), m_Items.end(), [&](LoanRepaymentItem* i) { return i->Data() == data; });
  if (it == m_Items.end()) return;
  LoanRepaymentItem* item = *it;
  m_Items.erase(it);
  if (tw::UIScrollList* list = List()) list->ReturnRow(item->Row());
  item->Setup(nullptr);
  UpdatePlaceholder();
}

// Taking, completing and paying off a loan all move the counts and the debt, so every summary
// is refreshed on each.
void LoanPaymentsTab::OnLoansChanged(int) { RefreshSummaries(); }

void LoanPaymentsTab::OnMoneyTransition(float, MoneyManager::TransitionType) {
  for (LoanRepaymentItem* item : m_Items) item->RefreshPayButton();
}

// After the morning's fees and payments: the days left, the fees and the totals of what is left.
void LoanPaymentsTab::OnStartedNewDay() {
  for (LoanRepaymentItem* item : m_Items) item->CheckDueDate();
  RefreshSummaries();
}

tw::UIText* LoanPaymentsTab::SummaryText(const tw::UIElement::Ref& ref) const { return dynamic_cast<tw::UIText*>(ref.Get()); }
tw::UIText* LoanPaymentsTab::LoansTakenText() const { return SummaryText(m_LoansTaken); }
tw::UIText* LoanPaymentsTab::PaymentsRemainingText() const { return SummaryText(m_PaymentsRemaining); }
tw::UIText* LoanPaymentsTab::LatePaymentFeeText() const { return SummaryText(m_LatePaymentFee); }
tw::UIText* LoanPaymentsTab::TotalDebtText() const { return SummaryText(m_TotalDebt); }

void LoanPaymentsTab::RefreshSummaries() {
  BankManager* bank = BankManager::Instance();
  if (!bank) return;
  if (tw::UIText* t = LoansTakenText()) t->SetText(std::to_string(bank->TakenLoanCount()));
  if (tw::UIText* t = PaymentsRemainingText()) t->SetText(std::to_string(bank->PaymentsRemaining()));
  if (tw::UIText* t = LatePaymentFeeText()) t->SetText(Extensions::ToMoneyText(bank->TotalLatePaymentFee(), t->FontSize));
  if (tw::UIText* t = TotalDebtText()) t->SetText(Extensions::ToMoneyText(bank->TotalDebt(), t->FontSize));
}

void LoanPaymentsTab::UpdatePlaceholder() {
  if (tw::UIElement* p = m_Placeholder.Get()) p->SetActive(m_Items.empty());
}

}  // namespace tillwick
