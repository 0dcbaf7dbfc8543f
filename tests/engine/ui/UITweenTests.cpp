/*
 * Steps UI tweens through engine frames of 1/60 s and checks their values midway and at the end, a
 * fade that runs on under a zero time scale, and the end of a tween when its element is destroyed.
 */
#include "engine/runtime/Time.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITweens.h"
#include "UITestFixture.h"

namespace tw {
namespace {

struct TweenFixture : UIFixture {
  TweenFixture() { Eng.AddSystem(std::make_unique<TweenManager>()); }
};

TEST_F(TweenFixture, FadeAndMoveReachTheirEnds) {
  auto* panel = Canvas->CreateRoot<UIPanel>("Notice");
  panel->SetAlpha(0);
  bool done = false;
  UITweens::FadeTo(*panel, 1, 0.5f)->OnComplete([&] { done = true; });
  UITweens::AnchorMoveTo(*panel, {0, -100}, 0.5f);
  // 15 frames are 0.25 s, half of the fade; the 20 after them bring it to about 0.58 s, past the
  // 0.5 s end.
  Frames(15);
  EXPECT_GT(panel->Alpha, 0.2f);
  EXPECT_LT(panel->Alpha, 0.8f);
  Frames(20);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(panel->Alpha, 1);
  EXPECT_EQ(panel->AnchoredPosition, Vec2(0, -100));
}

TEST_F(TweenFixture, RealTimeFadeRunsWhilePausedAndDiesWithItsElement) {
  auto* panel = Canvas->CreateRoot<UIPanel>("Pause");
  UITweens::FadeTo(*panel, 0, 0.2f)->SetRealTime();
  Time::SetTimeScale(0);
  // 20 frames are about 0.33 s, enough for the 0.2 s fade.
  Frames(20);
  EXPECT_FLOAT_EQ(panel->Alpha, 0);

  auto* other = Canvas->CreateRoot<UIPanel>("Gone");
  UITweens::FadeTo(*other, 0, 1.0f);
  Time::SetTimeScale(1);
  Frames(2);
  EXPECT_TRUE(Tweens::IsTweening(other));
  Canvas->DestroyRoot(other);
  EXPECT_FALSE(Tweens::IsTweening(other));
  Frames(5);  // nothing touches the freed element (the sanitizer would tell)
}

}  // namespace
}  // namespace tw
