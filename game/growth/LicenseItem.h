#pragma once
// One licence for sale in the licences tab: its number in the list, its name, what it costs, the
// store level it needs (in the reached or not-reached colour), a line per product, and the
// purchase button, which is pressable exactly when the store has the money and the level.
// Wraps an item built from the item layout; items and their product lines are pooled.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/ui/UIElement.h"
#include "game/core/MoneyManager.h"

namespace tw {
class UIButton;
class UIImage;
class UIPanel;
class UIText;
}  // namespace tw

namespace tillwick {

class LicensesTab;
class ProductLicenseSO;

class LicenseItem {
 public:
  // Finds the item's parts by name: "Name", "LicenseName", "Cost", "RequiredLevel" (the label)
  // with its "Text", "Products" (where the lines go) and "Purchase" (the button, its "Text").
  LicenseItem(LicensesTab& tab, tw::UIElement* item);
  ~LicenseItem();
  LicenseItem(const LicenseItem&) = delete;
  LicenseItem& operator=(const LicenseItem&) = delete;

  tw::UIElement* Item = nullptr;
  tw::UIText* m_NameText = nullptr;
  tw::UIText* m_LicenseNameText = nullptr;
  tw::UIText* m_CostText = nullptr;
  tw::UIPanel* m_RequiredLevelLabel = nullptr;
  tw::UIText* m_RequiredLevelText = nullptr;
  tw::UIElement* m_ProductList = nullptr;
  tw::UIButton* m_PurchaseButton = nullptr;
  tw::UIText* m_PurchaseButtonText = nullptr;

  // Fills the item for the licence and starts listening to the money and the level.
  void Setup(int licenseID);
  // " Product License " + the item's position in the list, counting from 1.
  void SetPosition(int position);
  // Bound to the purchase button: with the money and the level, books the cost as an upgrade
  // and buys the licence (which takes the item off the list). Once bought it does nothing.
  void Purchase();
  // Back to the pool: stops listening and forgets the licence.
  void Clear();

  int LicenseID() const { return m_licenseID; }
  float Cost() const { return m_Cost; }
  bool Purchased() const { return m_Purchased; }
  bool LevelReached() const;
  bool CanPurchase() const;
  // The lines on show, first one first.
  const std::vector<tw::UIText*>& ProductLines() const { return m_Lines; }

  static constexpr const char* kPurchasedText = "PURCHASED";
  static constexpr const char* kPurchaseText = "PURCHASE";

 private:
  void LevelCheck();
  void RefreshButton();
  void StopListening();
  void OnMoneyTransition(float amount, MoneyManager::TransitionType type);
  void OnLevelChanged(bool levelUp);
  tw::UIElement* TakeLine();
  void Relayout();

  LicensesTab& m_Tab;
  const ProductLicenseSO* m_License = nullptr;
  float m_Cost = 0;
  int m_licenseID = -1;
  bool m_Purchased = false;
  bool m_Listening = false;
  float m_Chrome = 0;     // the item's height around its product lines
  float m_MinHeight = 0;  // as authored
  tw::UIElement::Ref m_ButtonRef;
  std::vector<tw::UIText*> m_Lines;           // on show
  std::vector<tw::UIElement*> m_LineRows;     // their rows
  std::vector<tw::UIElement*> m_PooledLines;  // rows waiting
};

}  // namespace tillwick
