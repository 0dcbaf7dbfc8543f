/*
 * Drives one licence card: its texts, a line with a colour swatch for each product, and the
 * purchase button. Setup fills the card and subscribes to money and level changes, which then keep
 * the button and the level label current. Purchase pays, locks the card and announces the licence
 * to ProductLicenseManager. The card can be reused: Clear detaches it, Setup binds it to another
 * licence, and its product lines go back to a pool. Every route that ends or restarts its use
 * passes through StopListening, so handlers are neither doubled nor left behind.
 */
#include "game/growth/LicenseItem.h"

#include <algorithm>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/IDManager.h"
#include "game/growth/LicensesTab.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/growth/StoreLevelManager.h"

namespace tillwick {

namespace {

// The product's own colour that shows best on the white card: the most vivid of its body, label
// and cap that is not too pale (a milk bottle is white, its label is not; apples are red, not
// the brown of their stalks).
tw::Color SwatchColour(const ProductSO& product) {
  // Luminance weighs the channels by how bright they look, and vividness is the gap between the
  // strongest and weakest channel. White has luminance 1 and is passed over; (0.8, 0.1, 0.1) has
  // about 0.25 and vividness 0.7, so it qualifies.
  auto luminance = [](const tw::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  auto vividness = [](const tw::Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  const tw::Color colours[] = {product.Look.BodyColor, product.Look.LabelColor, product.Look.CapColor};
  const tw::Color* best = nullptr;
  // The comparison is strict, so on a tie the earlier colour wins: body, then label, then cap.
  for (const tw::Color& c : colours)
    if (luminance(c) < 0.85f && (!best || vividness(c) > vividness(*best))) best = &c;
  if (best) return *best;
  // Reached only when all three are too pale; the darkest of them is then the easiest to see.
  best = &colours[0];
  for (const tw::Color& c : colours)
    if (luminance(c) < luminance(*best)) best = &c;
  return *best;
}

}  // namespace

LicenseItem::LicenseItem(LicensesTab& tab, tw::UIElement* item) : Item(item), m_Tab(tab) {
  m_NameText = item->Find<tw::UIText>("Name");
  m_LicenseNameText = item->Find<tw::UIText>("LicenseName");
  m_CostText = item->Find<tw::UIText>("Cost");
  m_RequiredLevelLabel = item->Find<tw::UIPanel>("RequiredLevel");
  m_RequiredLevelText = item->Find<tw::UIText>("RequiredLevel/Text");
  m_ProductList = item->Find("Products");
  m_PurchaseButton = item->Find<tw::UIButton>("Purchase");
  m_PurchaseButtonText = item->Find<tw::UIText>("Purchase/Text");
  m_MinHeight = item->SizeDelta.y;
  // The height of everything but the product list. A card of 120 with a list of 40 gives 80, to
  // which Relayout adds the real height of the lines.
  if (m_ProductList) m_Chrome = item->SizeDelta.y - m_ProductList->SizeDelta.y;
  if (m_PurchaseButton) {
    // The destructor goes through this reference, since the button may be gone before the item is.
    m_ButtonRef = tw::UIElement::Ref(m_PurchaseButton);
    m_PurchaseButton->onClick.Add(this, [this] { Purchase(); });
  }
}

LicenseItem::~LicenseItem() {
  StopListening();
  if (auto* button = static_cast<tw::UIButton*>(m_ButtonRef.Get())) button->onClick.Remove(this);
}

// False without a licence or a level manager, so a card that is not set up cannot be bought.
bool LicenseItem::LevelReached() const {
  StoreLevelManager* level = StoreLevelManager::Instance();
  return m_License && level && level->CurrentLevel() >= m_License->RequiredPlayerLevel;
}

bool LicenseItem::CanPurchase() const {
  MoneyManager* money = MoneyManager::Instance();
  return m_License && !m_Purchased && money && money->HasMoney(m_Cost) && LevelReached();
}

void LicenseItem::SetPosition(int position) {
  if (m_NameText) m_NameText->SetText(" Product License " + std::to_string(position));
}

void LicenseItem::Setup(int licenseID) {
  // Drops the old subscriptions first; setting up an item again would otherwise add its handlers
  // twice.
  StopListening();
  m_Purchased = false;
  m_licenseID = licenseID;
  IDManager* ids = IDManager::Instance();
  m_License = ids ? ids->ProductLicenseSO(licenseID) : nullptr;
  if (!m_License) return;
  m_Cost = m_License->PurchasingCost;
  if (m_LicenseNameText) m_LicenseNameText->SetText(m_License->LicenseName);
  if (m_CostText) m_CostText->SetText(Extensions::ToMoneyText(m_Cost, m_CostText->FontSize));
  if (m_RequiredLevelText) m_RequiredLevelText->SetText("Required Store Level: " + std::to_string(m_License->RequiredPlayerLevel));

  // One line per product, in order: the first always exists, the rest come from the pool.
  for (tw::UIElement* row : m_LineRows) {
    row->SetActive(false);
    m_PooledLines.push_back(row);
  }
  m_LineRows.clear();
  m_Lines.clear();
  for (const auto& product : m_License->Products) {
    if (!product) continue;
    tw::UIElement* row = TakeLine();
    if (!row) break;
    auto* text = row->Find<tw::UIText>("Text");
    // The text may be a child named "Text" or the line element itself.
    if (!text) text = dynamic_cast<tw::UIText*>(row);
    if (text) text->SetText(product->ComplexName(text->FontSize));
    if (auto* swatch = row->Find<tw::UIImage>("Swatch")) swatch->Tint = SwatchColour(*product);
    m_LineRows.push_back(row);
    if (text) m_Lines.push_back(text);
  }
  Relayout();

  // The label and button are set once by hand, since the events report only later changes.
  LevelCheck();
  if (MoneyManager* money = MoneyManager::Instance()) {
    money->onMoneyTransition.Add(this, [this](float a, MoneyManager::TransitionType t) { OnMoneyTransition(a, t); });
    // The extra 1 has to match the one StopListening passes to Remove for the same event.
    money->onDisabled.Add(this, [this] { StopListening(); }, 1);
  }
  if (StoreLevelManager* level = StoreLevelManager::Instance()) {
    level->onLevelChanged.Add(this, [this](bool up) { OnLevelChanged(up); });
    level->onDisabled.Add(this, [this] { StopListening(); }, 1);
  }
  m_Listening = true;
}

tw::UIElement* LicenseItem::TakeLine() {
  tw::UIElement* row = nullptr;
  if (!m_PooledLines.empty()) {
    row = m_PooledLines.back();
    m_PooledLines.pop_back();
  } else if (m_ProductList) {
    std::unique_ptr<tw::UIElement> made = m_Tab.MakeLine();
    if (!made) return nullptr;
    row = m_ProductList->AddChild(std::move(made));
  }
  if (row) {
    // A pooled line keeps its old place among the children, so it is moved behind the others to
    // keep the products in order.
    row->SetSiblingIndex(m_ProductList->Children().size());
    row->SetActive(true);
  }
  return row;
}

// Stacks the lines from the top, with spacing only between them. Three lines of 20 with a spacing
// of 4 sit at 0, 24 and 48 and make the list 68 high.
void LicenseItem::Relayout() {
  if (!m_ProductList) return;
  float y = 0;
  for (tw::UIElement* row : m_LineRows) {
    if (y > 0) y += m_Tab.m_LineSpacing;
    row->AnchoredPosition.y = y;
    y += row->SizeDelta.y;
  }
  m_ProductList->SizeDelta.y = y;
  // The item grows with its lines, never below its authored height.
  Item->SizeDelta.y = std::max(m_MinHeight, m_Chrome + y);
}

void LicenseItem::LevelCheck() {
  if (m_RequiredLevelLabel) m_RequiredLevelLabel->BackgroundColor = LevelReached() ? m_Tab.m_ReachedColor : m_Tab.m_NotReachedColor;
  RefreshButton();
}

void LicenseItem::RefreshButton() {
  if (!m_PurchaseButton) return;
  // Tested before CanPurchase, which is also false for a bought item but would leave the button
  // with its ordinary purchase text.
  if (m_Purchased) {
    m_PurchaseButton->Interactable = false;
    if (m_PurchaseButtonText) m_PurchaseButtonText->SetText(kPurchasedText);
    return;
  }
  m_PurchaseButton->Interactable = CanPurchase();
  if (m_PurchaseButtonText) m_PurchaseButtonText->SetText(kPurchaseText);
}

void LicenseItem::OnMoneyTransition(float, MoneyManager::TransitionType) { RefreshButton(); }

void LicenseItem::OnLevelChanged(bool) { LevelCheck(); }

void LicenseItem::StopListening() {
  if (!m_Listening) return;
  // Cleared before the handlers are removed, so a repeated call returns at once. This lets the
  // destructor, Setup, Purchase and Clear all call it freely.
  m_Listening = false;
  if (MoneyManager* money = MoneyManager::Instance()) {
    money->onMoneyTransition.Remove(this);
    money->onDisabled.Remove(this, 1);
  }
  if (StoreLevelManager* level = StoreLevelManager::Instance()) {
    level->onLevelChanged.Remove(this);
    level->onDisabled.Remove(this, 1);
  }
}

void LicenseItem::Purchase() {
  // A queued second press on an item already bought, or a press the money or level no longer
  // allows, does nothing.
  if (!CanPurchase()) return;
  // Marked and detached before paying, because the payment may raise the money event and the item
  // must not react to its own purchase.
  m_Purchased = true;
  StopListening();
  // Copied because announcing the licence may lead to Clear, which resets m_licenseID to -1.
  int id = m_licenseID;
  // The manager is not checked again: CanPurchase has just required it.
  MoneyManager::Instance()->MoneyTransition(-m_Cost, MoneyManager::TransitionType::UPGRADE_COSTS);
  RefreshButton();
  // The tab takes the item off the list when the licence is announced.
  if (ProductLicenseManager* licences = ProductLicenseManager::Instance()) licences->PurchaseLicense(id);
}

void LicenseItem::Clear() {
  // It stays marked purchased (a press still queued for it does nothing) until it is set up anew.
  StopListening();
  m_License = nullptr;
  m_licenseID = -1;
}

}  // namespace tillwick
