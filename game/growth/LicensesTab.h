#pragma once
// The licences tab of the computer's "Licenses" window: an item for every licence not yet owned
// (the starting licence is never for sale), numbered by position, and a message once every
// licence is owned. Its layout docks into the window's content element; items come from a pool.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "engine/ui/UIElement.h"

namespace tw {
class FieldReader;
class UIScrollList;
}  // namespace tw

namespace tillwick {

class LicenseItem;

class LicensesTab : public tw::Component {
 public:
  LicensesTab();
  ~LicensesTab() override;

  // Where the tab goes: a UI path on the canvas (the window's content element).
  std::string m_HostPath;
  // The tab (with "List", a scroll list, and "AllPurchased", the message), one item, and one
  // product line of an item (content/ui/...).
  std::string m_Layout, m_ItemLayout, m_LineLayout;
  nlohmann::json m_LayoutDocument, m_ItemDocument, m_LineDocument;
  tw::Color m_ReachedColor{0.18f, 0.42f, 0.23f, 1};
  tw::Color m_NotReachedColor{0.71f, 0.33f, 0.24f, 1};
  float m_LineSpacing = 6;
  void Configure(tw::FieldReader& fields);

  // Items on the list, in order.
  const std::vector<LicenseItem*>& Items() const { return m_Items; }
  LicenseItem* ItemFor(int licenseID) const;
  tw::UIElement* Root() const { return m_Root; }
  tw::UIElement* AllPurchasedMessage() const { return m_AllPurchasedMessage; }

  // A product line for an item, from the line layout (null when it cannot be built).
  std::unique_ptr<tw::UIElement> MakeLine() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  void OnLicensePurchased(int licenseID);
  LicenseItem* TakeItem();
  void Renumber();

  tw::UIElement* m_Root = nullptr;
  tw::UIElement::Ref m_RootRef;
  tw::UIScrollList* m_Content = nullptr;
  tw::UIElement* m_AllPurchasedMessage = nullptr;
  std::vector<std::unique_ptr<LicenseItem>> m_AllItems;  // every item made, on show or pooled
  std::vector<LicenseItem*> m_Items;
};

}  // namespace tillwick
