/*
 * Shows a checkout's bill as pooled lines and a total that counts up. A scanned product either
 * raises the count on its own line or takes a new line from the pool, which is then placed by
 * Layout. The sum itself isn't kept here: RefreshTotal reads it from the checkout, so the checkout
 * has to include the product before AddProduct is called, and drop its bill before Clear.
 */
#include "game/checkout/CheckoutScreen.h"

#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Tween.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutItem.h"
#include "game/core/Extensions.h"
#include "game/core/ProductSO.h"
#include "game/stock/Product.h"

namespace tillwick {

namespace {
constexpr const char* kLinePool = "CheckoutScreenLine";

tw::WorldText* Column(tw::Scene& scene, tw::Transform* line, const char* name, float x, tw::TextAlign align, float size,
                      tw::Color color) {
  tw::GameObject* o = scene.CreateObject(name, line);
  o->GetTransform().SetLocalPosition({x, 0, 0});
  tw::WorldText* text = o->AddComponent<tw::WorldText>();
  text->Align = align;
  text->FontSize = size;
  text->TextColor = color;
  return text;
}
}  // namespace

void CheckoutScreen::Configure(tw::FieldReader& f) {
  f.Read("m_ContentParent", m_ContentParent);
  f.ReadComponent("m_TotalPriceText", m_TotalPriceText);
  f.Read("m_LineHeight", m_LineHeight);
  f.Read("m_FontSize", m_FontSize);
  f.Read("m_VisibleLines", m_VisibleLines);
  f.Read("m_TextColor", m_TextColor);
  f.Read("m_NameColumn", m_NameColumn);
  f.Read("m_CountColumn", m_CountColumn);
  f.Read("m_PriceColumn", m_PriceColumn);
  f.Read("m_TotalColumn", m_TotalColumn);
}

void CheckoutScreen::Awake() {
  if (!m_ContentParent) m_ContentParent = &GetTransform();
  // Without a checkout above it either, the screen still lists products but its total stays at 0.
  if (!m_Checkout) m_Checkout = GetGameObject()->GetComponentInParent<Checkout>();
}

void CheckoutScreen::OnEnable() { RefreshTotal(); }

std::string CheckoutScreen::TotalText(float total) {
  // Rounds to cents with ties going to the even digit, so 0.125 becomes 0.12. The count-up passes
  // through here too, so its steps show no more than cents.
  return "$" + Extensions::FormatGeneral(float(tw::RoundHalfEven(double(total), 2)));
}

std::string CheckoutScreen::ShownTotal() const { return m_TotalPriceText ? m_TotalPriceText->Text.Get() : std::string(); }

// Gives a line fitted to this screen, or null without a pool or when the pool yields none;
// AddProduct then lists nothing but still refreshes the total.
CheckoutItem* CheckoutScreen::TakeLine() {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (!pool) return nullptr;
  if (!pool->HasTemplate(kLinePool)) {
    // Built in code: every screen's lines look alike, sized by the screen that takes them.
    pool->AddTemplate(kLinePool, [](tw::Scene& scene, tw::Transform* parent) {
      tw::GameObject* o = scene.CreateObject("CheckoutItem", parent);
      CheckoutItem* item = o->AddComponent<CheckoutItem>();
      tw::Transform* t = &o->GetTransform();
      // Positions, size and colour are placeholders here, since the template is shared and each
      // screen sets its own below.
      item->m_ProductNameText = Column(scene, t, "Name", 0, tw::TextAlign::LEFT, 0.02f, tw::Color::White());
      item->m_UnitCountText = Column(scene, t, "Count", 0, tw::TextAlign::RIGHT, 0.02f, tw::Color::White());
      item->m_PriceText = Column(scene, t, "Price", 0, tw::TextAlign::RIGHT, 0.02f, tw::Color::White());
      item->m_TotalText = Column(scene, t, "Total", 0, tw::TextAlign::RIGHT, 0.02f, tw::Color::White());
      return o;
    });
  }
  tw::GameObject* o = pool->Get(kLinePool, m_ContentParent);
  CheckoutItem* item = o ? o->GetComponent<CheckoutItem>() : nullptr;
  if (!item) return nullptr;
  // A pooled line may come from a screen with another layout, so its turn, scale, columns, font
  // size and colour are all set again on every take. Its position is left to Layout.
  o->GetTransform().SetLocalRotation(tw::Quat::Identity());
  o->GetTransform().SetLocalScale({1, 1, 1});
  // The two arrays run in the same order: entry i of one is the column of entry i of the other.
  const float columns[] = {m_NameColumn, m_CountColumn, m_PriceColumn, m_TotalColumn};
  tw::WorldText* texts[] = {item->m_ProductNameText, item->m_UnitCountText, item->m_PriceText, item->m_TotalText};
  for (int i = 0; i < 4; ++i) {
    texts[i]->GetTransform().SetLocalPosition({columns[i], 0, 0});
    texts[i]->FontSize = m_FontSize;
    texts[i]->TextColor = m_TextColor;
  }
  return item;
}

void CheckoutScreen::AddProduct(const Product* product) {
  if (!product || !product->ProductSO()) return;
  int id = product->ProductSO()->ID;
  CheckoutItem* line = nullptr;
  // One line per product ID, so scanning a product again leaves its line where it is, even if it
  // has scrolled off.
  for (CheckoutItem* item : m_CheckoutItems)
    if (item->ProductID() == id) line = item;
  if (line) {
    line->AddProduct(product);
  } else if ((line = TakeLine())) {
    line->Setup(product);
    m_CheckoutItems.push_back(line);
    // Only a new line moves the others; a higher count on an existing one needs no layout.
    Layout();
  }
  RefreshTotal();
}

// The newest lines show; the oldest scroll off the top once the screen is full.
void CheckoutScreen::Layout() {
  int count = int(m_CheckoutItems.size());
  int first = std::max(0, count - std::max(1, m_VisibleLines));
  for (int i = 0; i < count; ++i) {
    tw::GameObject* o = m_CheckoutItems[i]->GetGameObject();
    o->SetActive(i >= first);
    o->GetTransform().SetLocalPosition({0, -(i - first) * m_LineHeight, 0});
  }
}

void CheckoutScreen::Clear() {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  for (CheckoutItem* item : m_CheckoutItems) {
    // Layout switched the scrolled-off lines off; each is switched on again so that all go back to
    // the pool in the same state.
    item->GetGameObject()->SetActive(true);
    if (pool) pool->Return(item->GetGameObject());
  }
  m_CheckoutItems.clear();
  RefreshTotal();
}

void CheckoutScreen::RefreshTotal() {
  if (!m_TotalPriceText) return;
  float total = m_Checkout ? m_Checkout->TotalPrice() : 0.0f;
  // Stops the count still running from an earlier scan, which would otherwise write to the same
  // text as the new one.
  tw::Tweens::Kill(this);
  tw::WorldText* text = m_TotalPriceText;
  // Shown during the delay. With the constants as set, the text holds 0 for 0.15 s and reaches the
  // total 0.65 s after the scan.
  text->Text = TotalText(0);
  tw::Tweens::Float(this, 0, total, kTotalTime, [text](float v) { text->Text = TotalText(v); })
      ->SetDelay(kTotalDelay)
      ->SetLink(*GetGameObject());
}

}  // namespace tillwick
