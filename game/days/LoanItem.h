#pragma once
// One offered loan on the bank's loans tab. Its row holds three layouts and shows one at a time:
// locked (the store level it waits for), available (the terms for the length picked on the
// slider, and the take button) and taken (what is left to pay, the early pay-off and its
// button). Rows are pooled with their list's rows; the tab owns the items and forwards the bank's,
// the ledger's and the store level's events to them.
#include <memory>

#include "engine/ui/UIElement.h"
#include "game/core/SaveDataFinance.h"
#include "game/days/LoanStatus.h"

namespace tw {
class UIButton;
class UISlider;
class UIText;
}  // namespace tw

namespace tillwick {

class BankCreditSO;

class LoanItem {
 public:
  // The row's layouts are its children "Locked", "Available" and "Taken"; their parts are found
  // by name below them (see content/ui/days/LoanItem.json).
  explicit LoanItem(tw::UIElement& row);
  ~LoanItem();
  LoanItem(const LoanItem&) = delete;
  LoanItem& operator=(const LoanItem&) = delete;

  // Binds the row to a loan record and its credit and picks the layout: taken when the loan
  // runs, locked below the credit's store level, available otherwise.
  void Setup(std::shared_ptr<LoanData> data, const BankCreditSO* credit, int storeLevel);
  // Shows that status's layout and hides the other two.
  void SetStatus(LoanStatus status);

  // The take button: takes the loan for the term on the slider, unless the item is locked or the
  // loan already runs.
  void TakeLoan();
  // The pay-off button: pays the loan off when the money covers it.
  void PayOffEarly();

  // A locked item set up below its level becomes available once the level is reached, and stops
  // listening then; a falling level locks nothing.
  void OnLevelChanged(int currentLevel);
  // The taken layout's figures and its button, after a repayment was issued or paid.
  void RefreshTakenLayout();
  // Usable exactly while the money covers the early pay-off.
  void RefreshPayOffButton();

  LoanStatus Status() const { return m_LoanStatus; }
  int LoanID() const { return m_LoanID; }
  float Amount() const { return m_Amount; }
  // The term the slider picks: its value rounded half to even, at least one day.
  int LoanTermLength() const { return m_LoanTermLength; }
  bool ListensForLevel() const { return m_ListensForLevel; }
  const std::shared_ptr<LoanData>& Data() const { return m_Data; }
  const BankCreditSO* Credit() const { return m_Credit; }
  tw::UIElement* Row() const { return m_Row.Get(); }
  tw::UIElement* Layout(LoanStatus status) const;
  tw::UIText* Text(LoanStatus layout, const char* name) const;
  tw::UISlider* TermSlider() const;
  tw::UIButton* TakeButton() const;
  tw::UIButton* PayOffButton() const;

 private:
  void ListenToSlider(bool listen);
  void OnTermChanged(float value);
  void RefreshAvailableLayout();
  void SetMoneyText(LoanStatus layout, const char* name, float amount) const;

  tw::UIElement::Ref m_Row;
  std::shared_ptr<LoanData> m_Data;
  const BankCreditSO* m_Credit = nullptr;
  LoanStatus m_LoanStatus = LoanStatus::LOCKED;
  float m_Amount = 0;
  int m_LoanID = -1;
  int m_LoanTermLength = 1;
  bool m_ListensForLevel = false;
  bool m_ListensToSlider = false;
};

}  // namespace tillwick
