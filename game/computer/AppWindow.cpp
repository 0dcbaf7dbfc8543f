/*
 * Switches a window between categories, keeping header fades, page visibility and the underline in
 * step. The layout paths are resolved by Bind on first use, which the accessors and SelectCategory
 * trigger themselves. All changes then go through Show, which needs a valid header index.
 */
#include "game/computer/AppWindow.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/UITweens.h"
#include "game/computer/DesktopUI.h"

namespace tillwick {

void AppWindow::Bind() {
  if (m_Bound) return;
  // Set before the search, so paths are looked up once and a missing element isn't searched for
  // again.
  m_Bound = true;
  std::string who = "AppWindow \"" + WindowName + "\"";
  m_Underline = FindDesktopElement(this, m_UnderlinePath, who);
  for (const std::string& p : m_HeaderPaths)
    if (tw::UIElement* h = FindDesktopElement(this, p, who)) m_Headers.push_back(h);
  // A page belongs to the header at the same position in the resolved lists; a path that isn't
  // found takes no slot.
  for (const std::string& p : m_PagePaths)
    if (tw::UIElement* page = FindDesktopElement(this, p, who)) m_Pages.push_back(page);
  if (!m_Headers.empty()) Show(0, false);
}

tw::UIElement* AppWindow::Underline() {
  Bind();
  return m_Underline;
}

const std::vector<tw::UIElement*>& AppWindow::HeaderBtns() {
  Bind();
  return m_Headers;
}

const std::vector<tw::UIElement*>& AppWindow::Pages() {
  Bind();
  return m_Pages;
}

void AppWindow::SelectCategory(int index) {
  Bind();
  if (index < 0 || index >= int(m_Headers.size())) {
    tw::Log::Warning("AppWindow \"" + WindowName + "\": no category " + std::to_string(index));
    return;
  }
  Show(index, true);
}

void AppWindow::Show(int index, bool animate) {
  m_Selected = index;
  // Zero means everything is set at once, also when no tween manager exists to run the animation.
  float duration = animate && tw::TweenManager::Get() ? CategoryDuration : 0;
  for (size_t i = 0; i < m_Headers.size(); ++i) {
    tw::UIElement* header = m_Headers[i];
    float alpha = int(i) == index ? 1.0f : UnselectedAlpha;
    tw::Tweens::Kill(header);
    if (duration > 0)
      tw::UITweens::FadeTo(*header, alpha, duration)->SetRealTime();
    else
      header->SetAlpha(alpha);
  }
  // A category beyond the last page hides them all.
  for (size_t i = 0; i < m_Pages.size(); ++i) m_Pages[i]->SetActive(int(i) == index);
  if (!m_Underline) return;
  // The underline goes under the chosen header and slides across to its centre; its height
  // below the header stays as authored.
  tw::UIElement* header = m_Headers[size_t(index)];
  tw::Tweens::Kill(m_Underline);
  // Moving to another parent rewrites the anchored position to keep the place on screen, so the
  // authored height is read before it. The x it leaves is where the slide to 0 starts; only y is
  // put back.
  float y = m_Underline->AnchoredPosition.y;
  if (m_Underline->Parent() != header) ReparentKeepingPlace(*m_Underline, *header, false);
  tw::Vec2 end{0, y};
  if (duration > 0) {
    m_Underline->AnchoredPosition.y = y;
    tw::UITweens::AnchorMoveTo(*m_Underline, end, duration)->SetRealTime();
  } else {
    m_Underline->AnchoredPosition = end;
  }
}

}  // namespace tillwick
