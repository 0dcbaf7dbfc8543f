/*
 * Turns a list of paid records into a timed pop-up. ShowAutoPaidBills takes a text line for each
 * record, from the pool if it can, stacks the lines, fits the window and starts the fade, whose
 * end callback puts the lines back. The elements come from SetElements or from content paths, and
 * are looked up again at each show if they have gone.
 */
#include "game/days/AutoPaidBillsCanvas.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Tween.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/days/DaysUI.h"
#include "game/days/PlayerPayment.h"

namespace tillwick {

void AutoPaidBillsCanvas::Configure(tw::FieldReader& f) {
  f.Read("m_Group", m_GroupPath);
  f.Read("m_Window", m_WindowPath);
  f.Read("m_Content", m_ContentPath);
  m_LineTemplate = tw::ReadLayoutField(f, "m_LineTemplate", m_LineTemplatePath, true);
  f.Read("m_FadeInDuration", m_FadeInDuration);
  f.Read("m_FadeOutDuration", m_FadeOutDuration);
  f.Read("m_LifetimeDuration", m_LifetimeDuration);
  f.Read("m_NegativeTextColor", m_NegativeTextColor);
  f.Read("m_LineSpacing", m_LineSpacing);
  f.Read("m_BottomPadding", m_BottomPadding);
}

void AutoPaidBillsCanvas::SetElements(tw::UIElement* group, tw::UIElement* window, tw::UIElement* content) {
  m_Group = tw::UIElement::Ref(group);
  m_Window = tw::UIElement::Ref(window);
  m_Content = tw::UIElement::Ref(content);
}

void AutoPaidBillsCanvas::Awake() {
  ResolveElements();
  if (tw::UIElement* group = m_Group.Get()) group->SetActive(false);
}

void AutoPaidBillsCanvas::ResolveElements() {
  auto resolve = [](tw::UIElement::Ref& ref, const std::string& path) {
    // An element that is already set and alive is kept, so direct wiring wins over the path.
    if (!ref.Get() && !path.empty()) ref = tw::UIElement::Ref(FindUIElement<tw::UIElement>(path, "AutoPaidBillsCanvas"));
  };
  resolve(m_Group, m_GroupPath);
  resolve(m_Window, m_WindowPath);
  resolve(m_Content, m_ContentPath);
}

std::string AutoPaidBillsCanvas::LineText(const PlayerPaymentData& data, float fontSize) const {
  // The minus stands before the colour tag, so only the amount takes the negative colour.
  return PlayerPaymentTypeName(data.PaymentType) + "   -<color=#" + m_NegativeTextColor.ToHexRGB() + ">" +
         Extensions::ToMoneyText(data.TotalAmount(), fontSize) + "</color>";
}

tw::UIText* AutoPaidBillsCanvas::TakeLine() {
  tw::UIElement* content = m_Content.Get();
  if (!content) return nullptr;
  tw::UIText* line = nullptr;
  // A pooled line comes first, then one built from the template, and a plain text only when no
  // template is given.
  if (!m_PooledLines.empty()) {
    line = m_PooledLines.back();
    m_PooledLines.pop_back();
  } else if (!m_LineTemplate.is_null()) {
    tw::UILayoutResult built = tw::UILayoutLoader::FromJson(m_LineTemplate, m_LineTemplatePath);
    if (!built.Ok()) {
      tw::Log::Error(built.Error);
      return nullptr;
    }
    // Tested before the root is handed over, so a wrong template never joins the content list and
    // the static cast below holds.
    if (!dynamic_cast<tw::UIText*>(built.Root.get())) {
      tw::Log::Error("AutoPaidBillsCanvas: the line template " + m_LineTemplatePath + " is not a text");
      return nullptr;
    }
    line = static_cast<tw::UIText*>(content->AddChild(std::move(built.Root)));
  } else {
    line = content->Add<tw::UIText>("Line");
  }
  // A reused line still has its old place among the children, so it moves to the end to keep the
  // order of the records.
  line->SetSiblingIndex(content->Children().size());
  line->SetActive(true);
  m_ShownLines.push_back(line);
  return line;
}

void AutoPaidBillsCanvas::ReturnLines() {
  if (!m_Content.Get()) {
    // The screen went with its scene; the lines went with it.
    m_ShownLines.clear();
    // The pool holds raw pointers as well, so it is dropped without touching a line.
    m_PooledLines.clear();
    return;
  }
  for (tw::UIText* line : m_ShownLines) {
    line->SetActive(false);
    m_PooledLines.push_back(line);
  }
  m_ShownLines.clear();
}

void AutoPaidBillsCanvas::ShowAutoPaidBills(const std::vector<std::shared_ptr<PlayerPaymentData>>& paid) {
  if (paid.empty()) return;
  ResolveElements();
  tw::UIElement* group = m_Group.Get();
  if (!group || !m_Content.Get()) return;
  // A pop-up still showing gives way to this one.
  tw::Tweens::Kill(group);
  // Must come before the loop, so the old lines leave the screen and can be reused at once.
  ReturnLines();
  for (const auto& record : paid) {
    if (!record) continue;
    if (tw::UIText* line = TakeLine()) line->SetText(LineText(*record, line->FontSize));
  }
  Relayout();
  // A second pass next frame picks up line heights that have changed by then.
  if (IsActiveAndEnabled()) StartRoutine(RelayoutNextFrame());
  const int show = ++m_Show;
  tw::UIElement::Ref groupRef(group);
  tw::Handle<AutoPaidBillsCanvas> self(this);
  // The callback runs seconds later, so it holds handles rather than pointers. If show 1 ends
  // after show 2 has begun, it carries 1, finds m_Show at 2 and leaves the lines alone.
  Extensions::OpenAnimation(*group, m_FadeInDuration, m_FadeOutDuration, m_LifetimeDuration, [self, show, groupRef] {
    AutoPaidBillsCanvas* canvas = self.Get();
    if (!canvas || show != canvas->m_Show) return;  // gone, or a later pop-up took over
    canvas->ReturnLines();
    if (tw::UIElement* g = groupRef.Get()) g->SetActive(false);
  }, false);
}

// The lines stack from the top of the content list, and the window grows to hold them.
void AutoPaidBillsCanvas::Relayout() {
  tw::UIElement* content = m_Content.Get();
  if (!content) return;
  float y = 0;
  bool any = false;
  for (tw::UIText* line : m_ShownLines) {
    if (any) y += m_LineSpacing;
    any = true;
    line->AnchorMin = {0, 0};
    line->AnchorMax = {1, 0};
    line->Pivot = {0.5f, 0};
    line->AnchoredPosition = {0, y};
    // The anchors span the content's full width, so zero means exactly that width; the height is
    // left as it is.
    line->SizeDelta.x = 0;
    y += line->SizeDelta.y;
  }
  content->SizeDelta.y = y;
  // With the content at 50, 102 high, and a padding of 20, the window becomes 172 high. If one
  // element serves as both, the height set above stands.
  if (tw::UIElement* window = m_Window.Get(); window && window != content)
    window->SizeDelta.y = content->AnchoredPosition.y + y + m_BottomPadding;
}

tw::Routine AutoPaidBillsCanvas::RelayoutNextFrame() {
  co_await tw::NextFrame();
  Relayout();
}

}  // namespace tillwick
