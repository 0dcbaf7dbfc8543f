/*
 * Keeps a scroll list of the licences still for sale in step with what the store owns. Awake
 * builds the layout into the host element and gives the list its row factory; Start needs the
 * m_Content found there, fills the list with the licences not owned and listens for purchases,
 * which take the matching item off again. m_AllItems owns the item wrappers until the tab is
 * destroyed, while m_Items holds plain pointers to those on show, in display order.
 */
#include "game/growth/LicensesTab.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIScrollList.h"
#include "game/core/ProductLicenseSO.h"
#include "game/growth/LicenseItem.h"
#include "game/growth/ProductLicenseManager.h"

namespace tillwick {

LicensesTab::LicensesTab() = default;

LicensesTab::~LicensesTab() {
  // The items unhook from the money, the level and their buttons first.
  m_Items.clear();
  m_AllItems.clear();
}

// The items go first because they hold plain pointers into the layout destroyed next. When the
// layout has already gone, m_RootRef gives null and there is nothing left to destroy.
void LicensesTab::OnDestroy() {
  m_Items.clear();
  m_AllItems.clear();
  // The window it docked into may outlive it.
  if (tw::UIElement* root = m_RootRef.Get())
    if (tw::UIElement* host = root->Parent()) host->DestroyChild(root);
  m_Root = nullptr;
  m_Content = nullptr;
  m_AllPurchasedMessage = nullptr;
}

void LicensesTab::Configure(tw::FieldReader& f) {
  f.Read("m_Host", m_HostPath);
  if (m_HostPath.empty()) f.Fail("m_Host", "must name the UI element the tab goes into");
  m_LayoutDocument = tw::ReadLayoutField(f, "m_Layout", m_Layout, true);
  m_ItemDocument = tw::ReadLayoutField(f, "m_ItemLayout", m_ItemLayout, true);
  m_LineDocument = tw::ReadLayoutField(f, "m_LineLayout", m_LineLayout, true);
  f.Read("m_ReachedColor", m_ReachedColor);
  f.Read("m_NotReachedColor", m_NotReachedColor);
  f.Read("m_LineSpacing", m_LineSpacing);
}

void LicensesTab::Awake() {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (!canvas || m_LayoutDocument.is_null()) return;
  tw::UIElement* host = canvas->Find(m_HostPath);
  if (!host) {
    tw::Log::Warning("LicensesTab: no UI element \"" + m_HostPath + "\" to put the licences in");
    return;
  }
  tw::UILayoutResult made = tw::UILayoutLoader::FromJson(m_LayoutDocument, m_Layout);
  if (!made.Ok()) {
    tw::Log::Error(made.Error);
    return;
  }
  m_Root = host->AddChild(std::move(made.Root));
  m_RootRef = tw::UIElement::Ref(m_Root);
  m_Content = m_Root->Find<tw::UIScrollList>("List");
  m_AllPurchasedMessage = m_Root->Find("AllPurchased");
  if (!m_Content) {
    tw::Log::Error("LicensesTab: the layout " + m_Layout + " has no scroll list \"List\"");
    return;
  }
  m_Content->SetRowFactory([this]() -> std::unique_ptr<tw::UIElement> {
    tw::UILayoutResult item = tw::UILayoutLoader::FromJson(m_ItemDocument, m_ItemLayout);
    if (!item.Ok()) {
      tw::Log::Error(item.Error);
      return nullptr;
    }
    return std::move(item.Root);
  });
}

std::unique_ptr<tw::UIElement> LicensesTab::MakeLine() const {
  tw::UILayoutResult line = tw::UILayoutLoader::FromJson(m_LineDocument, m_LineLayout);
  if (!line.Ok()) {
    tw::Log::Error(line.Error);
    return nullptr;
  }
  return std::move(line.Root);
}

void LicensesTab::Start() {
  ProductLicenseManager* licences = ProductLicenseManager::Instance();
  if (!m_Content || !licences) return;
  const auto& all = licences->Licenses();
  // Entry 0 is the starting licence: never for sale.
  for (size_t i = 1; i < all.size(); ++i) {
    if (licences->IsLicenseUnlocked(all[i]->ID)) continue;
    LicenseItem* item = TakeItem();
    // Without a row the filling stops here; the items already made stay and are numbered below.
    if (!item) break;
    item->Setup(all[i]->ID);
    m_Items.push_back(item);
  }
  Renumber();
  // The manager drops its listeners when it is disabled; this one goes with the tab too.
  licences->onLicensePurchased.Add(this, &LicensesTab::OnLicensePurchased);
}

// A row handed back earlier can be taken again, so the wrapper made for it is looked up by element
// first; otherwise two items would wrap the same row.
LicenseItem* LicensesTab::TakeItem() {
  tw::UIElement* row = m_Content->TakeRow();
  if (!row) return nullptr;
  for (auto& item : m_AllItems)
    if (item->Item == row) return item.get();
  m_AllItems.push_back(std::make_unique<LicenseItem>(*this, row));
  return m_AllItems.back().get();
}

LicenseItem* LicensesTab::ItemFor(int licenseID) const {
  for (LicenseItem* item : m_Items)
    if (item->LicenseID() == licenseID) return item;
  return nullptr;
}

// A licence with no item here is ignored. The item is cleared while it still has its row, before
// the row goes back for reuse. The pointer leaves m_Items but the object stays in m_AllItems,
// which matters because this call can come from within that item's own Purchase.
void LicensesTab::OnLicensePurchased(int licenseID) {
  LicenseItem* item = ItemFor(licenseID);
  if (!item) return;
  item->Clear();
  m_Content->ReturnRow(item->Item);
  m_Items.erase(std::find(m_Items.begin(), m_Items.end(), item));
  Renumber();
}

void LicensesTab::Renumber() {
  // Items are numbered by their place in the list, so the rest close up after a purchase.
  for (size_t i = 0; i < m_Items.size(); ++i) m_Items[i]->SetPosition(int(i) + 1);
  // The message and the list trade places: with no items left the message shows and the list is
  // hidden.
  if (m_AllPurchasedMessage) m_AllPurchasedMessage->SetActive(m_Items.empty());
  m_Content->SetActive(!m_Items.empty());
}

}  // namespace tillwick
