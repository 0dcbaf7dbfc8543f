/*
 * Announces a bought licence in a pop-up window whose height follows the number of products. A
 * purchase event leads to Show, which fills the lines, sizes the window and starts the animation;
 * when that ends, Finish pools the extra lines and, if licences are waiting, schedules ShowNext
 * after a pause. m_Busy and m_Queue together decide whether a licence shows at once or waits.
 * Awake must have found the window and built the first line, or Show displays nothing.
 */
#include "game/growth/NewProductLicenseCanvas.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Tween.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/IDManager.h"
#include "game/growth/ProductLicenseManager.h"

namespace tillwick {

namespace {

// The root of a line layout may be the text itself or hold it under the name "Text"; the result is
// null when neither is so.
tw::UIText* TextOf(tw::UIElement* line) {
  if (!line) return nullptr;
  if (auto* text = dynamic_cast<tw::UIText*>(line)) return text;
  return line->Find<tw::UIText>("Text");
}

const ProductLicenseSO* Licence(int id) {
  IDManager* ids = IDManager::Instance();
  return ids ? ids->ProductLicenseSO(id) : nullptr;
}

}  // namespace

NewProductLicenseCanvas::NewProductLicenseCanvas() = default;
NewProductLicenseCanvas::~NewProductLicenseCanvas() = default;

void NewProductLicenseCanvas::Configure(tw::FieldReader& f) {
  f.Read("m_Window", m_WindowPath);
  f.Read("m_Content", m_ContentPath);
  m_LineDocument = tw::ReadLayoutField(f, "m_LineLayout", m_LineLayout, true);
  f.Read("m_ProductTypeTextSize", m_ProductTypeTextSize);
  f.Read("m_ProductTypeColor", m_ProductTypeColor);
  f.Read("m_FadeInDuration", m_FadeInDuration);
  f.Read("m_WindowLifetime", m_WindowLifetime);
  f.Read("m_FadeOutDuration", m_FadeOutDuration);
  f.Read("m_LicenseQueueInterval", m_LicenseQueueInterval);
  f.Read("m_LineSpacing", m_LineSpacing);
}

void NewProductLicenseCanvas::Awake() {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (!canvas) return;
  m_Window = canvas->Find(m_WindowPath);
  m_Content = canvas->Find(m_ContentPath);
  if (!m_Window || !m_Content) {
    tw::Log::Warning("NewProductLicenseCanvas: no window \"" + m_WindowPath + "\" with its list \"" + m_ContentPath + "\"");
    m_Window = m_Content = nullptr;
    return;
  }
  // The window's height around its list, taken while both still have their authored sizes;
  // Relayout adds the list's new height to it.
  m_Chrome = m_Window->SizeDelta.y - m_Content->SizeDelta.y;
  // This line stays for good: Finish never pools it, and it is hidden along with the window.
  m_FirstLine = TakeLine();
  m_Window->SetActive(false);
}

void NewProductLicenseCanvas::Start() {
  m_Licenses = ProductLicenseManager::Instance();
  if (!m_Licenses) return;
  m_Licenses->onLicensePurchased.Add(this, &NewProductLicenseCanvas::OnLicensePurchased);
  m_Licenses->onDisabled.Add(this, &NewProductLicenseCanvas::OnLicensesDisabled);
}

void NewProductLicenseCanvas::OnLicensesDisabled() {
  if (m_Licenses) {
    m_Licenses->onLicensePurchased.Remove(this, &NewProductLicenseCanvas::OnLicensePurchased);
    m_Licenses->onDisabled.Remove(this, &NewProductLicenseCanvas::OnLicensesDisabled);
  }
  m_Licenses = nullptr;
}

void NewProductLicenseCanvas::OnLicensePurchased(int licenseID) { Show(licenseID); }

tw::UIElement* NewProductLicenseCanvas::TakeLine() {
  tw::UIElement* line = nullptr;
  if (!m_PooledLines.empty()) {
    line = m_PooledLines.back();
    m_PooledLines.pop_back();
  } else if (m_Content && !m_LineDocument.is_null()) {
    tw::UILayoutResult made = tw::UILayoutLoader::FromJson(m_LineDocument, m_LineLayout);
    if (!made.Ok()) {
      tw::Log::Error(made.Error);
      return nullptr;
    }
    line = m_Content->AddChild(std::move(made.Root));
  }
  if (line) {
    // A reused line still sits where it was among the children, so it moves behind the others and
    // those on show follow product order.
    line->SetSiblingIndex(m_Content->Children().size());
    line->SetActive(true);
  }
  return line;
}

// An unknown product gives an empty string. The name's size is worked out from the line's own font
// size: at 20 with a ratio of 0.8 the tag asks for 16, while the brand keeps 20.
std::string NewProductLicenseCanvas::LineText(int productID, float fontSize) const {
  IDManager* ids = IDManager::Instance();
  const ProductSO* product = ids ? ids->ProductSO(productID) : nullptr;
  if (!product) return {};
  return product->ProductBrand + "<size=" + Extensions::FormatGeneral(fontSize * m_ProductTypeTextSize) + "><color=#" +
         m_ProductTypeColor.ToHexRGB() + "> " + product->ProductName;
}

std::vector<tw::UIText*> NewProductLicenseCanvas::Lines() const {
  std::vector<tw::UIText*> out;
  // The first line keeps its old text after the window closes, so m_Busy decides whether there is
  // anything on show.
  if (!m_Busy) return out;
  if (tw::UIText* t = TextOf(m_FirstLine)) out.push_back(t);
  for (tw::UIElement* line : m_ExtraLines)
    if (tw::UIText* t = TextOf(line)) out.push_back(t);
  return out;
}

void NewProductLicenseCanvas::Show(int licenseID) {
  const ProductLicenseSO* licence = Licence(licenseID);
  if (!licence) return;
  if (licence->Products.empty()) {
    // The purchase itself stands; there is just nothing to announce.
    tw::Log::Error("Purchased product license has no products");
    return;
  }
  // Licences wait their turn, in the order bought, while a window shows or a queue runs down.
  if (m_Busy || !m_Queue.empty()) {
    m_Queue.push_back(licenseID);
    return;
  }
  if (!m_Window || !m_FirstLine) return;

  bool first = true;
  for (const auto& product : licence->Products) {
    tw::UIElement* line = first ? m_FirstLine : TakeLine();
    // A line that cannot be built ends the list early; the window still opens with the lines
    // filled so far.
    if (!line) break;
    if (!first) m_ExtraLines.push_back(line);
    first = false;
    if (tw::UIText* text = TextOf(line)) text->SetText(LineText(product->ID, text->FontSize));
  }
  Relayout();
  m_Busy = true;
  m_Shown = licenseID;
  // The animation can outlast this component, so the callback keeps its own copy of the life token
  // and checks it before touching the object.
  auto life = Life();
  Extensions::OpenAnimation(*m_Window, m_FadeInDuration, m_FadeOutDuration, m_WindowLifetime,
                            [this, life] {
                              if (life->Alive) Finish();
                            },
                            false);
}

void NewProductLicenseCanvas::Relayout() {
  float y = 0;
  auto place = [&](tw::UIElement* line) {
    if (y > 0) y += m_LineSpacing;
    line->AnchoredPosition.y = y;
    y += line->SizeDelta.y;
  };
  place(m_FirstLine);
  for (tw::UIElement* line : m_ExtraLines) place(line);
  m_Content->SizeDelta.y = y;
  m_Window->SizeDelta.y = m_Chrome + y;
}

void NewProductLicenseCanvas::Finish() {
  for (tw::UIElement* line : m_ExtraLines) {
    line->SetActive(false);
    m_PooledLines.push_back(line);
  }
  m_ExtraLines.clear();
  m_Window->SetActive(false);
  m_Busy = false;
  m_Shown = -1;
  // The next licence stays in the queue during the pause, so one bought in that gap finds the
  // queue not empty and lines up behind it.
  if (m_Queue.empty()) return;
  auto life = Life();
  tw::Tweens::DelayedCall(
      m_LicenseQueueInterval,
      [this, life] {
        if (life->Alive) ShowNext();
      },
      true);
}

void NewProductLicenseCanvas::ShowNext() {
  if (m_Busy || m_Queue.empty()) return;
  int next = m_Queue.front();
  m_Queue.pop_front();
  // Shown as a fresh purchase would be; the rest of the queue keeps waiting behind it.
  std::deque<int> rest;
  // Show would put the licence back in the queue if it saw others waiting, so the queue is emptied
  // for the call and refilled after it.
  rest.swap(m_Queue);
  Show(next);
  for (int id : rest) m_Queue.push_back(id);
  // A licence that is unknown or has no products leaves m_Busy false, and no Finish will come to
  // move the queue on, so the next one is tried at once. The recursion ends because every call
  // takes one entry off.
  if (!m_Busy && !m_Queue.empty()) ShowNext();
}

}  // namespace tillwick
