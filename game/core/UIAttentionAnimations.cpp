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
  if (!m_CanvasGroup || !tw::TweenManager::Get()) return;
  auto loop = tw::Tweens::Sequence();
  loop->Append(tw::UITweens::FadeTo(*m_CanvasGroup, m_FadingRange.x, m_AnimationSpeed));
  loop->Append(tw::UITweens::FadeTo(*m_CanvasGroup, m_FadingRange.y, m_AnimationSpeed));
  loop->SetLoops(-1)->SetRealTime()->SetLink(*this);
  m_Loop = loop;
}

void UIFadingAnimation::OnDisable() {
  if (m_Loop) m_Loop->Kill();
  m_Loop.reset();
}

void UIScaleAnimation::OnEnable() {
  m_AnimatedObject = Resolve(m_AnimatedObject, m_AnimatedObjectPath);
  if (!m_AnimatedObject || !tw::TweenManager::Get()) return;
  auto loop = tw::Tweens::Sequence();
  loop->Append(tw::UITweens::ScaleTo(*m_AnimatedObject, m_AnimationScale, m_AnimationSpeed));
  loop->Append(tw::UITweens::ScaleTo(*m_AnimatedObject, {1, 1}, m_AnimationSpeed));
  loop->SetLoops(-1)->SetRealTime()->SetLink(*this);
  m_Loop = loop;
}

void UIScaleAnimation::OnDisable() {
  if (m_Loop) m_Loop->Kill();
  m_Loop.reset();
}

}  // namespace tillwick
