/*
 * Fades a panel in, then out after its lifetime, and runs the reset callback once the fade-out
 * completes.
 */
#include "engine/runtime/Tween.h"
#include "engine/ui/UITweens.h"
#include "game/core/Extensions.h"

namespace tillwick {

tw::UIElement& Extensions::OpenAnimation(tw::UIElement& group, float fadeIn, float fadeOut, float lifetime,
                                         std::function<void()> reset, bool realTime) {
  group.SetAlpha(0);
  group.SetActive(true);
  tw::UITweens::FadeTo(group, 1, fadeIn)->SetRealTime(realTime);
  tw::UIElement::Ref ref(&group);
  // The lifetime counts from this call, fade-in included: with 2 s and a fadeOut of 0.5 s, reset
  // runs at about 2.5 s.
  tw::Tweens::DelayedCall(
      lifetime,
      [ref, fadeOut, realTime, reset = std::move(reset)] {
        tw::UIElement* g = ref.Get();
        if (!g) return;  // the panel went away meanwhile
        tw::UITweens::FadeTo(*g, 0, fadeOut)->SetRealTime(realTime)->OnComplete([reset] {
          if (reset) reset();
        });
      },
      realTime);
  return group;
}

}  // namespace tillwick
