#pragma once
// Tweens of UI elements, on the engine's tween manager:
//   UITweens::FadeTo(panel, 0, 0.3f)->SetRealTime()->OnComplete([&] { panel.SetActive(false); });
// Each is keyed by the element (Tweens::Kill(&element) stops them) and is killed when the element
// is destroyed, so a late step never writes to a freed element.
#include "engine/runtime/Tween.h"
#include "engine/ui/UIElement.h"

namespace tw::UITweens {

// The element's group Alpha from its current value.
TweenPtr FadeTo(UIElement& element, float alpha, float duration);
// AnchoredPosition from its current value.
TweenPtr AnchorMoveTo(UIElement& element, Vec2 position, float duration);
TweenPtr ScaleTo(UIElement& element, Vec2 scale, float duration);

}  // namespace tw::UITweens
