#pragma once
// The bank window's loans tab: one item per saved loan record, in the bank's order, each showing
// its credit locked, available or taken. The items live in the desktop's list for the tab; the
// tab follows the bank (a loan taken, completed, a repayment issued or paid), the ledger (the
// pay-off buttons) and the store level (locked items that reach their level).
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/ui/UIElement.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveDataFinance.h"

namespace tw {
class FieldReader;
class UIScrollList;
}  // namespace tw

namespace tillwick {

class BankManager;
class LoanItem;
class StoreLevelManager;

class LoansTab : public tw::Component {
 public:
  LoansTab();
  ~LoansTab() override;

  void Configure(tw::FieldReader& fields);
  // The list the items go in (tests, code-built screens); otherwise the m_Content path.
  void SetContent(tw::UIElement* list) { m_ContentElement = tw::UIElement::Ref(list); }

  const std::vector<LoanItem*>& Items() const { return m_Items; }
  // The item of that loan, or null (a loan whose credit is gone has none).
  LoanItem* ItemOf(int loanID) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Subscribe();
  void UnsubscribeFromBank();
  void UnsubscribeFromMoney();
  void UnsubscribeFromLevel();
  void OnLoanBillDataChanged(std::shared_ptr<PlayerPaymentData> data, bool added);
  void OnTakenLoan(int loanID);
  void OnCompletedLoan(int loanID);
  void OnMoneyTransition(float amount, MoneyManager::TransitionType type);
  void OnLevelChanged(bool levelUp);
  tw::UIScrollList* List() const;
  std::unique_ptr<tw::UIElement> MakeRow() const;

  // Editor values.
  std::string m_ContentPath;
  std::string m_ItemTemplatePath;
  nlohmann::json m_ItemTemplate;

  tw::UIElement::Ref m_ContentElement;
  std::map<const tw::UIElement*, std::unique_ptr<LoanItem>> m_ItemsByRow;
  std::vector<LoanItem*> m_Items;
  BankManager* m_Bank = nullptr;
  MoneyManager* m_Money = nullptr;
  StoreLevelManager* m_Level = nullptr;
};

}  // namespace tillwick
