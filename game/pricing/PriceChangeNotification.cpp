/*
 * Connects the price manager's cost events to a pop-up list of rows. Configure reads the settings,
 * Awake resolves the window and builds the first row, and Start subscribes to the manager. Each
 * announcement then runs through Show, which fills rows, lays them out and starts the timed
 * animation; the animation's callback ends in Reset, which puts the extra rows back in the pool.
 * m_Showing decides whether an announcement opens a new notice or adds to the current one.
 */
#include "game/pricing/PriceChangeNotification.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UILayoutLoader.h"
#include "game/core/Extensions.h"
#include "game/pricing/PriceManager.h"

namespace tillwick {

// An absent key leaves the icon as it was, so the caller's default stands. The short string form
// also sets the rotation back to 0.
void ReadPriceIcon(tw::FieldReader& f, const std::string& key, PriceIcon& out) {
  const nlohmann::json* v = f.Raw(key);
  if (!v) return;
  if (v->is_string()) {
    out = PriceIcon{v->get<std::string>(), 0};
    return;
  }
  // A FieldError raised while reading the nested object leaves here as a ContentError.
  try {
    tw::JsonFields icon(*v, f.Place(), tw::FieldRules::StrictRules(), key + ".");
    if (!icon.IsObject()) f.Fail(key, "must be a sprite name or {\"Sprite\": ..., \"Rotation\": degrees}");
    icon.Req("Sprite", out.Sprite);
    icon.Opt("Rotation", out.Rotation);
    icon.Finish();
  } catch (const tw::FieldError& e) {
    throw tw::ContentError::From(e);
  }
}

PriceChangeNotification::PriceChangeNotification() = default;
PriceChangeNotification::~PriceChangeNotification() = default;

void PriceChangeNotification::Configure(tw::FieldReader& f) {
  f.Read("m_NotificationWindow", m_NotificationWindowPath);
  f.Read("m_Content", m_ContentPath);
  m_RowDocument = tw::ReadLayoutField(f, "m_RowLayout", m_RowLayout, true);
  f.Read("m_FadeInDuration", m_FadeInDuration);
  f.Read("m_WindowLifetime", m_WindowLifetime);
  f.Read("m_FadeOutDuration", m_FadeOutDuration);
  f.Read("m_RowSpacing", m_RowSpacing);
  ReadPriceIcon(f, "m_IncreasedPriceIcon", m_IncreasedPriceIcon);
  ReadPriceIcon(f, "m_DecreasedPriceIcon", m_DecreasedPriceIcon);
  f.Read("m_IncreasedPriceColor", m_IncreasedPriceColor);
  f.Read("m_DecreasedPriceColor", m_DecreasedPriceColor);
}

void PriceChangeNotification::Awake() {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (!canvas) return;
  m_NotificationWindow = canvas->Find(m_NotificationWindowPath);
  m_Content = canvas->Find(m_ContentPath);
  if (!m_NotificationWindow || !m_Content) {
    tw::Log::Warning("PriceChangeNotification: no notice window \"" + m_NotificationWindowPath + "\" with its list \"" +
                     m_ContentPath + "\"");
    // Returning here also leaves m_FirstProduct null, which makes every later Show return at once.
    m_NotificationWindow = m_Content = nullptr;
    return;
  }
  // The window's height around its rows, as authored, stays as the rows come and go.
  m_Chrome = m_NotificationWindow->SizeDelta.y - m_Content->SizeDelta.y;
  m_FirstProduct = MakeRow();
  m_NotificationWindow->SetActive(false);
}

void PriceChangeNotification::Start() {
  m_PriceManager = PriceManager::Instance();
  if (!m_PriceManager) return;
  m_PriceManager->onCostsChanged.Add(this, &PriceChangeNotification::OnCostsChanged);
  m_PriceManager->onDisabled.Add(this, &PriceChangeNotification::OnPriceManagerDisabled);
}

void PriceChangeNotification::OnPriceManagerDisabled() {
  if (m_PriceManager) {
    m_PriceManager->onCostsChanged.Remove(this, &PriceChangeNotification::OnCostsChanged);
    m_PriceManager->onDisabled.Remove(this, &PriceChangeNotification::OnPriceManagerDisabled);
  }
  // Show checks this pointer, so no notice opens once the manager is disabled.
  m_PriceManager = nullptr;
}

void PriceChangeNotification::OnCostsChanged(const std::vector<int>& productIDs) { Show(productIDs); }

std::unique_ptr<DynamicPriceProduct> PriceChangeNotification::MakeRow() {
  if (!m_Content || m_RowDocument.is_null()) return nullptr;
  tw::UILayoutResult made = tw::UILayoutLoader::FromJson(m_RowDocument, m_RowLayout);
  if (!made.Ok()) {
    tw::Log::Error(made.Error);
    return nullptr;
  }
  auto row = std::make_unique<DynamicPriceProduct>(m_Content->AddChild(std::move(made.Root)));
  row->m_IncreasedPriceIcon = m_IncreasedPriceIcon;
  row->m_DecreasedPriceIcon = m_DecreasedPriceIcon;
  row->m_IncreasedPriceColor = m_IncreasedPriceColor;
  row->m_DecreasedPriceColor = m_DecreasedPriceColor;
  return row;
}

// m_Rows owns the extra rows, while the pool and the shown list borrow plain pointers to them.
// Each row is its own heap object, so those pointers stay valid when m_Rows grows.
DynamicPriceProduct* PriceChangeNotification::TakeRow() {
  DynamicPriceProduct* row = nullptr;
  if (!m_Pool.empty()) {
    row = m_Pool.back();
    m_Pool.pop_back();
  } else if (auto made = MakeRow()) {
    row = made.get();
    m_Rows.push_back(std::move(made));
  }
  if (row) row->Row->SetActive(true);
  return row;
}

void PriceChangeNotification::Show(const std::vector<int>& productIDs) {
  if (productIDs.empty() || !m_PriceManager || !PriceManager::Instance() || !m_FirstProduct) return;
  // Moves announced while the notice is up join it (the window keeps its running pop-up).
  bool joining = m_Showing;
  std::vector<int> shown;
  // Starting from the products already on show skips repeats and keeps the list non-empty, so the
  // first row is not filled again.
  if (joining) {
    shown.push_back(m_FirstProduct->ProductID());
    for (auto* r : m_DynamicPriceProducts) shown.push_back(r->ProductID());
  }
  for (int id : productIDs) {
    if (std::find(shown.begin(), shown.end(), id) != shown.end()) continue;
    // The first product that can be set up takes the permanent row. For {7, 4} with 7 missing from
    // the catalogue, the list is still empty at 4, so 4 goes there.
    if (shown.empty()) {
      if (!m_FirstProduct->Setup(id)) continue;
    } else {
      DynamicPriceProduct* row = TakeRow();
      // Without a further row the remaining products are dropped, but those already placed are
      // still shown.
      if (!row) break;
      // A taken row is already active, so it has to be hidden and pooled again when its product
      // cannot be set up.
      if (!row->Setup(id)) {
        row->Row->SetActive(false);
        m_Pool.push_back(row);
        continue;
      }
      m_DynamicPriceProducts.push_back(row);
    }
    shown.push_back(id);
  }
  if (shown.empty()) return;
  Relayout();
  if (joining) return;
  m_Showing = true;
  // The callback keeps this run number and the shared life record, so it resets only while the
  // component is alive and no later show has begun.
  int run = ++m_Run;
  auto life = Life();
  Extensions::OpenAnimation(*m_NotificationWindow, m_FadeInDuration, m_FadeOutDuration, m_WindowLifetime,
                            [this, life, run] {
                              if (life->Alive && run == m_Run) Reset();
                            },
                            false);
}

// Stacks the rows from 0 with spacing between them and none after the last. Three rows 40 high
// with spacing 8 sit at 0, 48 and 96; the content becomes 136 high and the window m_Chrome + 136.
void PriceChangeNotification::Relayout() {
  float y = 0;
  auto place = [&](tw::UIElement* row) {
    if (y > 0) y += m_RowSpacing;
    row->AnchoredPosition.y = y;
    y += row->SizeDelta.y;
  };
  place(m_FirstProduct->Row);
  for (auto* r : m_DynamicPriceProducts) place(r->Row);
  m_Content->SizeDelta.y = y;
  m_NotificationWindow->SizeDelta.y = m_Chrome + y;
}

// The first row is not pooled and keeps its product; clearing m_Showing is what lets the next Show
// overwrite it.
void PriceChangeNotification::Reset() {
  for (auto* r : m_DynamicPriceProducts) {
    r->Row->SetActive(false);
    m_Pool.push_back(r);
  }
  m_DynamicPriceProducts.clear();
  if (m_NotificationWindow) m_NotificationWindow->SetActive(false);
  m_Showing = false;
}

}  // namespace tillwick
