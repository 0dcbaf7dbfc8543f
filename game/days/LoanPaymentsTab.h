#pragma once
// The bank window's payments tab: a row per outstanding loan repayment with its pay button, a
// placeholder line when there are none, and four summaries over the bank (loans taken, payments
// remaining, late fees, total debt). Its own layout (summaries, column heads, placeholder) docks
// into the desktop's tab; the rows go in the desktop's list for the tab. It follows the bank, the
// ledger (the pay buttons) and the new day (the due texts, after the morning's payments).
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/ui/UIElement.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveDataFinance.h"
#include "game/days/DockedLayout.h"
#include "game/days/LoanRepaymentItem.h"

namespace tw {
class FieldReader;
class UIScrollList;
class UIText;
}  // namespace tw

namespace tillwick {

class BankManager;
class DayCycleManager;

class LoanPaymentsTab : public tw::Component {
 public:
  LoanPaymentsTab();
  ~LoanPaymentsTab() override;

  void Configure(tw::FieldReader& fields);
  // Where the layout docks and the list the rows go in (tests, code-built screens); otherwise
  // the m_Window and m_Content paths on the canvas.
  void SetWindow(tw::UIElement* window) { m_WindowElement = tw::UIElement::Ref(window); }
  void SetContent(tw::UIElement* list) { m_ContentElement = tw::UIElement::Ref(list); }

  const std::vector<LoanRepaymentItem*>& Items() const { return m_Items; }
  tw::UIElement* Root() const { return m_Docked.Root(); }
  tw::UIElement* Placeholder() const { return m_Placeholder.Get(); }
  tw::UIText* LoansTakenText() const;
  tw::UIText* PaymentsRemainingText() const;
  tw::UIText* LatePaymentFeeText() const;
  tw::UIText* TotalDebtText() const;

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
  void UnsubscribeFromDay();
  void OnLoanBillDataChanged(std::shared_ptr<PlayerPaymentData> data, bool added);
  void OnLoansChanged(int loanID);
  void OnMoneyTransition(float amount, MoneyManager::TransitionType type);
  void OnStartedNewDay();
  void AddItem(const std::shared_ptr<PlayerPaymentData>& data);
  void RemoveItem(const std::shared_ptr<PlayerPaymentData>& data);
  void RefreshSummaries();
  void UpdatePlaceholder();
  tw::UIScrollList* List() const;
  std::unique_ptr<tw::UIElement> MakeRow() const;
  tw::UIText* SummaryText(const tw::UIElement::Ref& ref) const;

  // Editor values.
  std::string m_LayoutPath;
  nlohmann::json m_Layout;
  std::string m_WindowPath;
  std::string m_ContentPath;
  std::string m_ItemTemplatePath;
  nlohmann::json m_ItemTemplate;
  std::string m_PlaceholderPath = "Placeholder";
  std::string m_LoansTakenPath = "Summary/LoansTaken/Value";
  std::string m_PaymentsRemainingPath = "Summary/PaymentsRemaining/Value";
  std::string m_LatePaymentFeePath = "Summary/LateFee/Value";
  std::string m_TotalDebtPath = "Summary/TotalDebt/Value";
  DueColors m_Colors;

  tw::UIElement::Ref m_WindowElement, m_ContentElement;
  DockedLayout m_Docked;
  tw::UIElement::Ref m_Placeholder, m_LoansTaken, m_PaymentsRemaining, m_LatePaymentFee, m_TotalDebt;
  // Every row ever made, with its item; rows return to the list's pool with their item.
  std::map<const tw::UIElement*, std::unique_ptr<LoanRepaymentItem>> m_ItemsByRow;
  std::vector<LoanRepaymentItem*> m_Items;
  BankManager* m_Bank = nullptr;
  MoneyManager* m_Money = nullptr;
  DayCycleManager* m_Day = nullptr;
};

}  // namespace tillwick
