#include "game/days/LoanItem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/core/BankCreditSO.h"
#include "game/core/Extensions.h"
#include "game/core/MoneyManager.h"
#include "game/days/BankManager.h"
#include "game/days/LoanTexts.h"

namespace tillwick {

namespace {
const char* LayoutName(LoanStatus status) {
  switch (status) {
    case LoanStatus::LOCKED: return "Locked";
    case LoanStatus::AVAILABLE: return "Available";
    case LoanStatus::TAKEN: return "Taken";
  }
  return "";
}
}  // namespace

LoanItem::LoanItem(tw::UIElement& row) : m_Row(&row) {
  if (tw::UIButton* take = TakeButton()) take->onClick.Add(this, [this] { TakeLoan(); });
  if (tw::UIButton* payOff = PayOffButton()) payOff->onClick.Add(this, [this] { PayOffEarly(); });
  // A term below one day would divide the amount by zero.
  if (tw::UISlider* slider = TermSlider(); slider && slider->Min() < 1)
    slider->SetRange(1, std::max(1.0f, slider->Max()), false);
}

LoanItem::~LoanItem() {
  if (tw::UIButton* take = TakeButton()) take->onClick.RemoveAll(this);
  if (tw::UIButton* payOff = PayOffButton()) payOff->onClick.RemoveAll(this);
  ListenToSlider(false);
}

tw::UIElement* LoanItem::Layout(LoanStatus status) const {
  tw::UIElement* row = m_Row.Get();
  return row ? row->Find(LayoutName(status)) : nullptr;
}

tw::UIText* LoanItem::Text(LoanStatus layout, const char* name) const {
  tw::UIElement* l = Layout(layout);
  return l ? l->Find<tw::UIText>(name) : nullptr;
}

tw::UISlider* LoanItem::TermSlider() const {
  tw::UIElement* l = Layout(LoanStatus::AVAILABLE);
  return l ? l->Find<tw::UISlider>("Slider") : nullptr;
}

tw::UIButton* LoanItem::TakeButton() const {
  tw::UIElement* l = Layout(LoanStatus::AVAILABLE);
  return l ? l->Find<tw::UIButton>("Take") : nullptr;
}

tw::UIButton* LoanItem::PayOffButton() const {
  tw::UIElement* l = Layout(LoanStatus::TAKEN);
  return l ? l->Find<tw::UIButton>("PayOff") : nullptr;
}

void LoanItem::SetMoneyText(LoanStatus layout, const char* name, float amount) const {
  if (tw::UIText* text = Text(layout, name)) text->SetText(Extensions::ToMoneyText(amount, text->FontSize));
}

// ---- Set-up and layouts ----

void LoanItem::Setup(std::shared_ptr<LoanData> data, const BankCreditSO* credit, int storeLevel) {
  m_Data = std::move(data);
  m_Credit = credit;
  m_LoanID = m_Data ? m_Data->LoanID : -1;
  m_Amount = credit ? credit->Amount : 0;
  m_ListensForLevel = false;
  if (!m_Data || !credit) return;
  // The credit's own texts, the same on every layout.
  for (LoanStatus layout : {LoanStatus::LOCKED, LoanStatus::AVAILABLE, LoanStatus::TAKEN}) {
    if (tw::UIText* name = Text(layout, "Name")) name->SetText(credit->CreditName);
    SetMoneyText(layout, "Amount", credit->Amount);
  }
  if (tw::UIText* required = Text(LoanStatus::LOCKED, "Required"))
    required->SetText("Required store level: " + std::to_string(credit->RequiredPlayerLevel));
  if (tw::UIText* interest = Text(LoanStatus::AVAILABLE, "Interest")) interest->SetText(DailyInterestText(credit->DailyInterestPercent));

  if (m_Data->Taken) {
    SetStatus(LoanStatus::TAKEN);
  } else if (storeLevel < credit->RequiredPlayerLevel) {
    SetStatus(LoanStatus::LOCKED);
    m_ListensForLevel = true;
  } else {
    SetStatus(LoanStatus::AVAILABLE);
  }
}

void LoanItem::SetStatus(LoanStatus status) {
  m_LoanStatus = status;
  for (LoanStatus layout : {LoanStatus::LOCKED, LoanStatus::AVAILABLE, LoanStatus::TAKEN})
    if (tw::UIElement* l = Layout(layout)) l->SetActive(layout == status);
  ListenToSlider(status == LoanStatus::AVAILABLE);
  if (status == LoanStatus::AVAILABLE) RefreshAvailableLayout();
  if (status == LoanStatus::TAKEN) RefreshTakenLayout();
}

void LoanItem::ListenToSlider(bool listen) {
  if (listen == m_ListensToSlider) return;
  m_ListensToSlider = listen;
  tw::UISlider* slider = TermSlider();
  if (!slider) return;
  if (listen)
    slider->onValueChanged.Add(this, [this](float v) { OnTermChanged(v); });
  else
    slider->onValueChanged.RemoveAll(this);
}

void LoanItem::OnTermChanged(float) { RefreshAvailableLayout(); }

void LoanItem::RefreshAvailableLayout() {
  tw::UISlider* slider = TermSlider();
  float value = slider ? slider->Value() : float(m_LoanTermLength);
  m_LoanTermLength = std::max(1, int(std::nearbyint(value)));
  if (!m_Credit) return;
  if (tw::UIText* term = Text(LoanStatus::AVAILABLE, "Term")) term->SetText(TermText(m_LoanTermLength));
  SetMoneyText(LoanStatus::AVAILABLE, "Return", m_Credit->ReturnPayment(m_LoanTermLength));
  SetMoneyText(LoanStatus::AVAILABLE, "Daily", m_Credit->DailyPayment(m_LoanTermLength));
}

void LoanItem::RefreshTakenLayout() {
  if (!m_Data || !m_Credit || m_LoanStatus != LoanStatus::TAKEN) return;
  int remaining = std::max(0, m_Data->RemainingPayments);
  SetMoneyText(LoanStatus::TAKEN, "Remaining", m_Credit->RemainingPayment(m_Data->TermLength, remaining));
  if (BankManager* bank = BankManager::Instance()) SetMoneyText(LoanStatus::TAKEN, "PayOffAmount", bank->EarlyPayOffAmount(*m_Data));
  if (tw::UIText* left = Text(LoanStatus::TAKEN, "PaymentsLeft")) left->SetText(PaymentsLeftText(remaining));
  RefreshPayOffButton();
}

void LoanItem::RefreshPayOffButton() {
  tw::UIButton* payOff = PayOffButton();
  if (!payOff) return;
  MoneyManager* money = MoneyManager::Instance();
  BankManager* bank = BankManager::Instance();
  payOff->Interactable = m_Data && m_Data->Taken && money && bank && money->HasMoney(bank->EarlyPayOffAmount(*m_Data));
}

void LoanItem::OnLevelChanged(int currentLevel) {
  if (!m_ListensForLevel || !m_Credit || currentLevel < m_Credit->RequiredPlayerLevel) return;
  m_ListensForLevel = false;
  if (m_LoanStatus == LoanStatus::LOCKED) SetStatus(LoanStatus::AVAILABLE);
}

// ---- Buttons ----

// The bank announces the loan taken, and the tab shows it as taken then; the layout changes here
// too, so an item works without its tab.
void LoanItem::TakeLoan() {
  if (m_LoanStatus != LoanStatus::AVAILABLE || !m_Data) return;
  RefreshAvailableLayout();
  BankManager* bank = BankManager::Instance();
  if (bank && bank->TakeLoan(m_Data, m_LoanTermLength)) SetStatus(LoanStatus::TAKEN);
}

void LoanItem::PayOffEarly() {
  if (m_LoanStatus != LoanStatus::TAKEN || !m_Data) return;
  // Keep the record alive through the pay-off; completing it makes this item available again.
  std::shared_ptr<LoanData> data = m_Data;
  BankManager* bank = BankManager::Instance();
  if (bank && bank->PayOffEarly(data)) SetStatus(LoanStatus::AVAILABLE);
}

}  // namespace tillwick
