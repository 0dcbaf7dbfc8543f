/*
 * Builds the statement's entrance and exit as tween sequences over elements that are wired
 * directly or found by path. Open and Close both resolve the elements, then stop whatever is still
 * running, so the two sequences never pull at the same alphas. Elements are held as references and
 * fetched again at each use; one that yields null is passed over.
 */
#include "game/days/DailyStatisticsScreenAnimation.h"

#include "engine/content/FieldReader.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UITweens.h"
#include "game/days/DaysUI.h"

namespace tillwick {

void DailyStatisticsScreenAnimation::Configure(tw::FieldReader& f) {
  f.Read("m_FadeInDurationPerElement", m_FadeInDurationPerElement);
  f.Read("m_IntervalBetweenElements", m_IntervalBetweenElements);
  f.Read("m_FadeOutDurationOfTheScreen", m_FadeOutDurationOfTheScreen);
  f.Read("m_Screen", m_ScreenPath);
  f.Read("m_Elements", m_ElementPaths);
}

// With the paths cleared, Resolve won't refill the list, even when it was wired empty.
void DailyStatisticsScreenAnimation::SetElements(const std::vector<tw::UIElement*>& elements) {
  m_Elements.clear();
  for (tw::UIElement* e : elements) m_Elements.emplace_back(e);
  m_ElementPaths.clear();
}

void DailyStatisticsScreenAnimation::Resolve() {
  if (!m_Screen.Get() && !m_ScreenPath.empty())
    m_Screen = tw::UIElement::Ref(FindUIElement<tw::UIElement>(m_ScreenPath, "DailyStatisticsScreenAnimation"));
  if (m_Elements.empty() && !m_ElementPaths.empty())
    for (auto& path : m_ElementPaths)
      if (tw::UIElement* e = FindUIElement<tw::UIElement>(path, "DailyStatisticsScreenAnimation")) m_Elements.emplace_back(e);
}

std::vector<tw::UIElement*> DailyStatisticsScreenAnimation::ActiveElements() const {
  std::vector<tw::UIElement*> out;
  for (auto& ref : m_Elements)
    if (tw::UIElement* e = ref.Get(); e && e->ActiveSelf()) out.push_back(e);
  return out;
}

// With three active elements and the default times this is 3 * (0.15 + 0.05) = 0.6 seconds; the
// interval after the last element counts too, as it does in Open.
float DailyStatisticsScreenAnimation::OpeningDuration() const {
  return float(ActiveElements().size()) * (m_FadeInDurationPerElement + m_IntervalBetweenElements);
}

void DailyStatisticsScreenAnimation::StopRunning() {
  if (m_Opening) m_Opening->Kill();
  if (m_Closing) m_Closing->Kill();
  m_Opening.reset();
  m_Closing.reset();
  for (auto& ref : m_Elements)
    if (tw::UIElement* e = ref.Get()) tw::Tweens::Kill(e);
  if (tw::UIElement* screen = m_Screen.Get()) tw::Tweens::Kill(screen);
}

void DailyStatisticsScreenAnimation::Open() {
  Resolve();
  StopRunning();
  if (tw::UIElement* screen = m_Screen.Get()) {
    // Close fades the screen's own alpha to 0, so without this a reopened screen would stay
    // transparent.
    screen->SetAlpha(1);
    screen->SetActive(true);
  }
  // Inactive elements are reset too, but the sequence takes in only those active now: one switched
  // on later stays transparent and takes no press until the next Open.
  for (auto& ref : m_Elements)
    if (tw::UIElement* e = ref.Get()) {
      e->SetAlpha(0);
      e->Interactable = false;
    }
  auto sequence = tw::Tweens::Sequence();
  for (tw::UIElement* e : ActiveElements()) {
    tw::UIElement::Ref ref(e);
    sequence->AppendCallback([ref] {
      if (tw::UIElement* el = ref.Get()) el->Interactable = true;
    });
    sequence->Append(tw::UITweens::FadeTo(*e, 1, m_FadeInDurationPerElement));
    sequence->AppendInterval(m_IntervalBetweenElements);
  }
  sequence->SetRealTime()->SetLink(*this);
  m_Opening = sequence;
}

void DailyStatisticsScreenAnimation::Close() {
  Resolve();
  StopRunning();
  auto sequence = tw::Tweens::Sequence();
  for (auto& ref : m_Elements)
    if (tw::UIElement* e = ref.Get()) {
      // Nothing on a leaving screen takes a second press.
      e->Interactable = false;
      // Inserting at 0 makes the fades run side by side; appending would play them in turn.
      sequence->Insert(0, tw::UITweens::FadeTo(*e, 0, m_FadeOutDurationOfTheScreen));
    }
  // The card and its dimmed backdrop go with them rather than vanish at the end.
  if (tw::UIElement* screen = m_Screen.Get()) sequence->Insert(0, tw::UITweens::FadeTo(*screen, 0, m_FadeOutDurationOfTheScreen));
  // The screen goes after the fade's own length, even when there is nothing to fade.
  sequence->InsertCallback(m_FadeOutDurationOfTheScreen, [ref = m_Screen] {
    if (tw::UIElement* screen = ref.Get()) screen->SetActive(false);
  });
  sequence->SetRealTime()->SetLink(*this);
  m_Closing = sequence;
}

void DailyStatisticsScreenAnimation::OnDestroy() { StopRunning(); }

}  // namespace tillwick
