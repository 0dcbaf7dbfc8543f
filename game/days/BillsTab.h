#pragma once
// The computer's bills tab: two lists, the electricity bills and the rents still to pay, each row
// with its due day and a pay button, and a placeholder line when a list is empty. The tab is its
// own layout, docked into the desktop's "Bills" window; it follows the expenses manager's records
// as they are added and removed, re-checks the due days each morning and the pay buttons on every
// money transition.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "engine/ui/UIElement.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveDataFinance.h"
#include "game/days/DockedLayout.h"

namespace tw {
class FieldReader;
class UIScrollList;
}  // namespace tw

namespace tillwick {

class BillItem;
class DayCycleManager;
class ExpensesManager;

class BillsTab : public tw::Component {
 public:
  BillsTab();
  ~BillsTab() override;

  void Configure(tw::FieldReader& fields);
  // Where the tab docks (tests, code-built screens); otherwise the m_Window path on the canvas.
  void SetWindow(tw::UIElement* window) { m_WindowElement = tw::UIElement::Ref(window); }

  tw::UIElement* Root() const { return m_Docked.Root(); }
  const std::vector<BillItem*>& BillItems() const { return m_BillItems; }
  const std::vector<BillItem*>& RentItems() const { return m_RentItems; }
  tw::UIElement* BillsPlaceholder() const { return m_NoBillsPlaceholder.Get(); }
  tw::UIElement* RentsPlaceholder() const { return m_NoRentsPlaceholder.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Subscribe();
  void UnsubscribeFromExpenses();
  void UnsubscribeFromDay();
  void UnsubscribeFromMoney();
  void OnBillDataChanged(std::shared_ptr<PlayerPaymentData> data, bool added);
  void AddItem(const std::shared_ptr<PlayerPaymentData>& data);
  void RemoveItem(const std::shared_ptr<PlayerPaymentData>& data);
  void CheckDueDates();
  void RefreshPayButtons(float amount, MoneyManager::TransitionType type);
  void UpdatePlaceholders();
  tw::UIScrollList* List(bool rents) const;
  std::unique_ptr<tw::UIElement> MakeRow(bool rents) const;

  // Editor values.
  std::string m_LayoutPath;
  nlohmann::json m_Layout;
  std::string m_WindowPath;
  std::string m_BillItemTemplatePath, m_RentItemTemplatePath;
  nlohmann::json m_BillItemTemplate, m_RentItemTemplate;
  std::string m_BillsListPath = "BillsColumn/List";
  std::string m_RentsListPath = "RentColumn/List";
  std::string m_NoBillsPlaceholderPath = "BillsColumn/Placeholder";
  std::string m_NoRentsPlaceholderPath = "RentColumn/Placeholder";
  tw::Color m_DefaultDueColor{0.17f, 0.2f, 0.25f, 1};
  tw::Color m_CloseDueColor{0.72f, 0.25f, 0.2f, 1};

  tw::UIElement::Ref m_WindowElement;
  DockedLayout m_Docked;
  tw::UIElement::Ref m_BillsList, m_RentsList, m_NoBillsPlaceholder, m_NoRentsPlaceholder;
  // Every row ever made, with its item; rows return to their list's pool with their item.
  std::map<const tw::UIElement*, std::unique_ptr<BillItem>> m_Items;
  std::vector<BillItem*> m_BillItems;
  std::vector<BillItem*> m_RentItems;
  ExpensesManager* m_Expenses = nullptr;
  DayCycleManager* m_Day = nullptr;
  MoneyManager* m_Money = nullptr;
};

}  // namespace tillwick
