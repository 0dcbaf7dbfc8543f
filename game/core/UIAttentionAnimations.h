#pragma once
// Self-running attention effects on UI elements, on real time, for as long as their object is
// active: an opacity that swings between two values, and a scale that pulses.
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/UIElement.h"

namespace tillwick {

class UIFadingAnimation : public tw::Component {
 public:
  std::string m_CanvasGroupPath;  // resolved on the current canvas when enabled
  tw::UIElement* m_CanvasGroup = nullptr;
  tw::Vec2 m_FadingRange{0.3f, 1.0f};
  float m_AnimationSpeed = 0.6f;  // seconds per swing

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void PlaySwing();
  tw::TweenPtr m_Loop;
};

class UIScaleAnimation : public tw::Component {
 public:
  std::string m_AnimatedObjectPath;
  tw::UIElement* m_AnimatedObject = nullptr;
  tw::Vec2 m_AnimationScale{1.1f, 1.1f};
  float m_AnimationSpeed = 0.5f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void PlaySwing();
  tw::TweenPtr m_Loop;
};

}  // namespace tillwick
