#include "game/core/UIAttentionAnimations.h"

#include "engine/ui/UICanvas.h"
#include "engine/ui/UITweens.h"

namespace tillwick {

namespace {
tw::UIElement* Resolve(tw::UIElement* element, const std::string& path) {
  if (element || path.empty() || !tw::UICanvas::Current()) return element;
  return tw::UICanvas::Current()->Find(path);
}
}  // namespace

void UIFadingAnimation::OnEnable() {
  m_CanvasGroup = Resolve(m_CanvasGroup, m_CanvasGroupPath);
  if (m_CanvasGroup && tw::TweenManager::Get()) PlaySwing();
}

// One swing there and back, then the next from where it ended. A looping sequence would rewind
// to the opacity it first started from on every round, which shows as a jump.
void UIFadingAnimation::PlaySwing() {
  auto swing = tw::Tweens::Sequence();
  swing->Append(tw::UITweens::FadeTo(*m_CanvasGroup, m_FadingRange.x, m_AnimationSpeed));
  swing->Append(tw::UITweens::FadeTo(*m_CanvasGroup, m_FadingRange.y, m_AnimationSpeed));
  swing->SetRealTime()->SetLink(*this);
  if (m_AnimationSpeed > 0) swing->OnComplete([this] { PlaySwing(); });
  m_Loop = swing;
}

void UIFadingAnimation::OnDisable() {
  if (m_Loop) m_Loop->Kill();
  m_Loop.reset();
}

void UIScaleAnimation::OnEnable() {
  m_AnimatedObject = Resolve(m_AnimatedObject, m_AnimatedObjectPath);
  if (m_AnimatedObject && tw::TweenManager::Get()) PlaySwing();
}

void UIScaleAnimation::PlaySwing() {
  auto swing = tw::Tweens::Sequence();
  swing->Append(tw::UITweens::ScaleTo(*m_AnimatedObject, m_AnimationScale, m_AnimationSpeed));
  swing->Append(tw::UITweens::ScaleTo(*m_AnimatedObject, {1, 1}, m_AnimationSpeed));
  swing->SetRealTime()->SetLink(*this);
  if (m_AnimationSpeed > 0) swing->OnComplete([this] { PlaySwing(); });
  m_Loop = swing;
}

void UIScaleAnimation::OnDisable() {
  if (m_Loop) m_Loop->Kill();
  m_Loop.reset();
}

}  // namespace tillwick
