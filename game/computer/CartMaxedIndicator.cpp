/*
 * Runs the cart-full pop-up on an element handed over by Wake, which must come first because it
 * records the resting height. Show does nothing once the element is gone.
 */
#include "game/computer/CartMaxedIndicator.h"

#include "engine/runtime/Tween.h"
#include "engine/ui/UITweens.h"

namespace tillwick {

void CartMaxedIndicator::Wake(tw::UIElement* element) {
  m_Element = tw::UIElement::Ref(element);
  if (!element) return;
  m_Height = element->AnchoredPosition.y;
  Reset();
}

bool CartMaxedIndicator::Shown() const {
  tw::UIElement* e = m_Element.Get();
  return e && e->ActiveSelf();
}

void CartMaxedIndicator::Reset() {
  tw::UIElement* e = m_Element.Get();
  if (!e) return;
  e->SetActive(false);
  e->AnchoredPosition.y = m_Height;
}

void CartMaxedIndicator::Show() {
  tw::UIElement* e = m_Element.Get();
  if (!e) return;
  // Otherwise an earlier fade would run on and its end would hide the pop-up just shown again.
  tw::Tweens::Kill(e);
  e->SetActive(true);
  e->SetAlpha(1);
  if (!tw::TweenManager::Get()) return;
  e->AnchoredPosition.y = m_Height;
  tw::UITweens::AnchorMoveTo(*e, {e->AnchoredPosition.x, m_Height + m_TargetY}, m_RisingDuration)
      ->SetEase(tw::Ease::OUT_CUBIC)
      ->SetRealTime();
  // With the defaults the rise ends at 0.25 s, the fade starts at 1.5 s and Reset runs at 1.9 s.
  // The callback holds this indicator, which must outlive the fade.
  tw::UITweens::FadeTo(*e, 0, m_FadingDuration)
      ->SetDelay(m_FadingTime)
      ->SetRealTime()
      ->OnComplete([this] { Reset(); });
}

}  // namespace tillwick
