/*
 * Moves a parent element between a from state and its rest state by one linear progress value.
 * Playing either way starts a tween that feeds Apply, and its completion fires the hook for that
 * end through Finish. Live animations sit in a shared registry, entered on construction and left
 * on destruction, which the lookups by identifier walk in creation order.
 */
#include "engine/ui/UIAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Tween.h"

namespace tw {

namespace {
struct Registry {
  std::vector<UIAnimation*> Live;
  long Next = 0;
};
Registry& Animations() {
  static Registry r;
  return r;
}
}  // namespace

UIAnimation::UIAnimation(std::string name) : UIElement(std::move(name)), m_Sequence(Animations().Next++) {
  RaycastTarget = false;
  SizeDelta = {0, 0};
  Animations().Live.push_back(this);
}

UIAnimation::~UIAnimation() {
  std::erase(Animations().Live, this);
  if (TweenManager::IsTweening(this)) TweenManager::Kill(this);
}

std::vector<UIAnimation*> UIAnimation::FindAll(const std::string& id) {
  std::vector<UIAnimation*> out;
  for (UIAnimation* a : Animations().Live)
    if (a->Id == id) out.push_back(a);
  return out;
}

UIAnimation* UIAnimation::Find(const std::string& id) {
  auto all = FindAll(id);
  return all.empty() ? nullptr : all.front();
}

int UIAnimation::PlayForwardById(const std::string& id) {
  auto all = FindAll(id);
  for (UIAnimation* a : all) a->PlayForward();
  return int(all.size());
}

int UIAnimation::PlayBackwardsById(const std::string& id) {
  auto all = FindAll(id);
  for (UIAnimation* a : all) a->PlayBackwards();
  return int(all.size());
}

void UIAnimation::PlayForward() { Play(1); }
void UIAnimation::PlayBackwards() { Play(-1); }

// Read once only: after the first play the target may stand anywhere on the way, and reading it
// again would make that its rest.
void UIAnimation::CaptureRest() {
  if (m_HasRest) return;
  UIElement* t = Target();
  if (!t) return;
  m_HasRest = true;
  m_RestAlpha = t->Alpha;
  m_RestPosition = t->AnchoredPosition;
  m_RestScale = t->Scale;
}

void UIAnimation::Goto(float progress) {
  TweenManager::Kill(this);
  m_Direction = 0;
  CaptureRest();
  Apply(Clamp01(progress));
}

void UIAnimation::Apply(float progress) {
  m_Progress = progress;
  UIElement* t = Target();
  if (!t || !m_HasRest) return;
  // Easing is applied here and the tween stays linear, so turning back midway retraces the same
  // positions without a jump.
  float e = Evaluate(EaseType, progress);
  t->SetAlpha(Lerp(FromAlpha * m_RestAlpha, m_RestAlpha, e));
  t->AnchoredPosition = m_RestPosition + FromOffset * (1 - e);
  t->Scale = FromScale + (m_RestScale - FromScale) * e;
}

void UIAnimation::Play(int direction) {
  TweenManager::Kill(this);
  CaptureRest();
  // On a first opening this puts the target at its from state before the tween's first step.
  Apply(m_Progress);
  float end = direction > 0 ? 1.0f : 0.0f;
  // Only the part left takes time: from 0.4 backwards with a duration of 0.3, that is 0.12.
  float remaining = std::fabs(end - m_Progress) * std::max(Duration, 0.0f);
  // At its end already, or nothing to animate with: the end is reached now, hook included, so a
  // close always closes.
  if (remaining <= 0 || !TweenManager::Get()) {
    Apply(end);
    Finish(direction);
    return;
  }
  m_Direction = direction;
  Ref self(this);
  Tweens::Float(this, m_Progress, end, remaining,
                [self](float p) {
                  if (auto* a = static_cast<UIAnimation*>(self.Get())) a->Apply(p);
                })
      ->SetEase(Ease::LINEAR)
      ->SetRealTime(RealTime)
      ->OnComplete([self, direction] {
        if (auto* a = static_cast<UIAnimation*>(self.Get())) a->Finish(direction);
      });
}

void UIAnimation::Finish(int direction) {
  // Cleared before the hook, which then sees the animation at rest and can start another play.
  m_Direction = 0;
  if (direction > 0)
    onPlayed.Invoke();
  else
    onRewound.Invoke();
}

}  // namespace tw
