/*
 * Animates an element's alpha, position or scale from its current value to a target. Each function
 * hands a getter and setter to Make, which wraps them in a weak reference and keys the tween by
 * the element.
 */
#include "engine/ui/UITweens.h"

namespace tw::UITweens {

namespace {
// The setter goes through a weak reference: the element may be destroyed between steps.
template <class T, class Get, class Set>
TweenPtr Make(UIElement& e, T end, float duration, Get get, Set set) {
  UIElement::Ref ref(&e);
  return Tweens::To<T>(
      &e, [ref, get] { UIElement* x = ref.Get(); return x ? get(*x) : T{}; },
      [ref, set](T v) { if (UIElement* x = ref.Get()) set(*x, v); }, end, duration);
}
}  // namespace

TweenPtr FadeTo(UIElement& element, float alpha, float duration) {
  // The target is clamped to 0 to 1 before the tween starts, so asking for 1.5 fades to 1 over the
  // full duration.
  return Make<float>(element, Clamp01(alpha), duration, [](UIElement& e) { return e.Alpha; },
                     [](UIElement& e, float v) { e.SetAlpha(v); });
}

TweenPtr AnchorMoveTo(UIElement& element, Vec2 position, float duration) {
  return Make<Vec2>(element, position, duration, [](UIElement& e) { return e.AnchoredPosition; },
                    [](UIElement& e, Vec2 v) { e.SetAnchoredPosition(v); });
}

TweenPtr ScaleTo(UIElement& element, Vec2 scale, float duration) {
  return Make<Vec2>(element, scale, duration, [](UIElement& e) { return e.Scale; },
                    [](UIElement& e, Vec2 v) { e.Scale = v; });
}

}  // namespace tw::UITweens
