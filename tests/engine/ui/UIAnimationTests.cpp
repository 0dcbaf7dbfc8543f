#include "engine/runtime/Time.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIPanel.h"
#include "UITestFixture.h"

namespace tw {
namespace {

struct AnimationFixture : UIFixture {
  UIPanel* Window = nullptr;
  UIAnimation* Anim = nullptr;
  int Played = 0, Rewound = 0;
  AnimationFixture() {
    Eng.AddSystem(std::make_unique<TweenManager>());
    Window = Canvas->CreateRoot<UIPanel>("Cart");
    Window->AnchoredPosition = {10, 20};
    Anim = Window->Add<UIAnimation>("Open");
    Anim->Id = "CartWindow";
    Anim->Duration = 0.5f;
    Anim->EaseType = Ease::LINEAR;
    Anim->FromOffset = {200, 0};
    Anim->onPlayed.Add(this, [this] { ++Played; });
    Anim->onRewound.Add(this, [this] { ++Rewound; });
  }
  ~AnimationFixture() override { Time::SetTimeScale(1); }
};

TEST_F(AnimationFixture, PlaysEachWayOnRealTimeWithAHookAtEachEnd) {
  Time::SetTimeScale(0);  // a paused game: the screen still animates
  EXPECT_EQ(UIAnimation::PlayForwardById("CartWindow"), 1);
  EXPECT_FLOAT_EQ(Window->Alpha, 0);
  EXPECT_EQ(Window->AnchoredPosition, Vec2(210, 20));
  Frames(15);  // 0.25 s
  EXPECT_NEAR(Anim->Progress(), 0.5f, 0.05f);
  EXPECT_EQ(Played, 0);
  Frames(20);
  EXPECT_EQ(Played, 1);
  EXPECT_FLOAT_EQ(Window->Alpha, 1);
  EXPECT_EQ(Window->AnchoredPosition, Vec2(10, 20));

  UIAnimation::PlayBackwardsById("CartWindow");
  Frames(20);
  EXPECT_EQ(Rewound, 0);
  Frames(15);
  EXPECT_EQ(Rewound, 1);
  EXPECT_FLOAT_EQ(Window->Alpha, 0);
  EXPECT_EQ(Played, 1);
}

TEST_F(AnimationFixture, TurningBackMidwayRunsOnlyThePartPlayed) {
  Anim->PlayForward();
  Frames(12);  // 0.2 s of 0.5
  float reached = Anim->Progress();
  Anim->PlayBackwards();
  EXPECT_EQ(Anim->Direction(), -1);
  // The way back takes as long as the way out did, and no forward end fires.
  Frames(int(reached * 0.5f * 60) + 2);
  EXPECT_EQ(Rewound, 1);
  EXPECT_EQ(Played, 0);
  EXPECT_FALSE(Anim->IsPlaying());
}

TEST_F(AnimationFixture, AtItsEndAlreadyTheHookFiresAtOnce) {
  // Never opened (progress 0): a close must still reach its end, or the screen would never hide.
  Anim->PlayBackwards();
  EXPECT_EQ(Rewound, 1);
  Anim->Goto(1);
  Anim->PlayForward();
  EXPECT_EQ(Played, 1);
}

TEST_F(AnimationFixture, FoundByIdWhileItLives) {
  EXPECT_EQ(UIAnimation::Find("CartWindow"), Anim);
  EXPECT_EQ(UIAnimation::Find("Nothing"), nullptr);
  auto* other = Canvas->CreateRoot<UIPanel>("Second")->Add<UIAnimation>("Open");
  other->Id = "CartWindow";
  EXPECT_EQ(UIAnimation::FindAll("CartWindow").size(), 2u);
  Anim->PlayForward();
  Canvas->DestroyRoot(Window);  // a playing animation dies with its window
  Frames(40);
  EXPECT_EQ(Played, 0);
  EXPECT_EQ(UIAnimation::FindAll("CartWindow"), std::vector<UIAnimation*>{other});
}

}  // namespace
}  // namespace tw
