/*
 * Tests the HUD's money display and interface animations by stepping a real engine at 60 frames a
 * second, so frame counts stand for seconds. A booking in the MoneyManager reaches MoneyText,
 * which rewrites the balance label and sends up a floating number from a pool. The other tests
 * cover a notice that fades in and out and effects that loop. Some set the time scale to 0 to show
 * that an animation follows real time; that scale is shared, so they set it back to 1 at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIPanel.h"
#include "game/core/Extensions.h"
#include "game/core/MoneyText.h"
#include "game/core/SaveManager.h"
#include "game/StartOrder.h"
#include "game/core/UIAttentionAnimations.h"

using namespace tillwick;
using Type = MoneyManager::TransitionType;

namespace {

// A real engine with tweens and the canvas, and the balance label on a HUD.
class Hud : public ::testing::Test {
 protected:
  // The canvas elements are created before MoneyText is given their paths, and the data folder is
  // set before the SaveManager is added. The single step at the end lets the components start, so
  // the tests begin with the label already filled.
  void SetUp() override {
    tw::Time::Reset();
    // The engine may already have a TweenManager, so one is added only if there is none.
    if (!m_Engine.GetSystem<tw::TweenManager>()) m_Engine.AddSystem(std::make_unique<tw::TweenManager>());
    m_Engine.AddSystem(std::make_unique<tw::Input>(), tw::kInputPriority);
    m_Engine.AddSystem(std::make_unique<tw::UICanvas>());
    m_Canvas = m_Engine.GetSystem<tw::UICanvas>();
    auto* hud = m_Canvas->CreateRoot("HUD");
    m_Label = hud->Add<tw::UIText>("Money");
    m_Label->FontSize = 40;
    m_Point = hud->Add<tw::UIElement>("MoneyIndicatorPoint");

    SaveManager::SetDataFolder((std::filesystem::temp_directory_path() / "tw_hud_empty_folder").string());
    RegisterStartOrder();
    auto* o = m_Engine.GetScene().CreateObject("Managers");
    o->AddComponent<SaveManager>();
    m_Money = o->AddComponent<MoneyManager>();
    m_Text = o->AddComponent<MoneyText>();
    m_Text->m_LabelPath = "HUD/Money";
    m_Text->m_IndicatorPositionPath = "HUD/MoneyIndicatorPoint";
    m_Text->m_IndicatorFontSize = 30;
    Step(1);
  }
  void TearDown() override { SaveManager::SetDataFolder(""); }
  // 60 frames make one second.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) m_Engine.Step(1.0f / 60.0f);
  }

  tw::Engine m_Engine;
  tw::UICanvas* m_Canvas = nullptr;
  tw::UIText* m_Label = nullptr;
  tw::UIElement* m_Point = nullptr;
  MoneyManager* m_Money = nullptr;
  MoneyText* m_Text = nullptr;
};

}  // namespace

// Cents are drawn at 0.8 of the font size: 32 beside the label's 40, and 24 beside the indicator's
// 30.
TEST_F(Hud, LabelShowsTheBalanceAndAFloatingIncome) {
  EXPECT_EQ(m_Label->Text, "$1000.<size=32>00");
  EXPECT_TRUE(m_Text->Indicators().empty());  // the first refresh has amount 0

  m_Money->MoneyTransition(5, Type::CHECKOUT_INCOME);
  EXPECT_EQ(m_Label->Text, "$1005.<size=32>00");
  ASSERT_EQ(m_Text->Indicators().size(), 1u);
  // The reference is held through the whole test, so the last checks prove that the second booking
  // reused this same indicator.
  InGameTextIndicator& indicator = *m_Text->Indicators()[0];
  EXPECT_EQ(indicator.Text->Text, "+$5.<size=24>00");
  EXPECT_EQ(indicator.Text->TextColor, m_Text->m_IndicatorSuccessColor);

  // Half a second in. Upwards is negative y on the canvas.
  Step(30);  // rising, not yet faded
  EXPECT_LT(indicator.Text->AnchoredPosition.y, 0.0f);
  EXPECT_TRUE(indicator.Busy());
  Step(70);  // 1.4 s of rise is over: back to the pool, reset
  EXPECT_FALSE(indicator.Busy());
  EXPECT_FALSE(indicator.Text->ActiveSelf());
  EXPECT_EQ(indicator.Text->AnchoredPosition, tw::Vec2(0, 0));
  EXPECT_FLOAT_EQ(indicator.Text->Alpha, 1.0f);

  // 1005 - 1005.5 leaves -0.50. The label shows the new balance in the negative colour, the
  // indicator the amount booked.
  m_Money->MoneyTransition(-1005.5f, Type::BILLS);
  EXPECT_EQ(m_Label->Text, "-$0.<size=32>50");
  EXPECT_EQ(m_Label->TextColor, m_Text->m_NegativeBalanceColor);
  ASSERT_EQ(m_Text->Indicators().size(), 1u);  // the pooled one is used again
  EXPECT_EQ(indicator.Text->Text, "-$1005.<size=24>50");
  EXPECT_EQ(indicator.Text->TextColor, m_Text->m_IndicatorFailColor);
}

// With a lifetime of 2 s and a fade-out of 0.5 s, the panel fades from 2 s to 2.5 s. The checks
// fall at 1 s, 2.25 s and 2.75 s: fully shown, part faded, and reset exactly once.
TEST_F(Hud, OpenAnimationFadesInStaysFadesOutThenResetsOnRealTime) {
  auto* panel = m_Canvas->CreateRoot<tw::UIPanel>("Notice");
  panel->SetActive(false);
  int resets = 0;
  tw::Time::SetTimeScale(0);  // paused: real time goes on
  Extensions::OpenAnimation(*panel, 0.5f, 0.5f, 2.0f, [&] { ++resets; }, true);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(panel->Alpha, 0.0f);
  Step(60);  // 1 s
  EXPECT_FLOAT_EQ(panel->Alpha, 1.0f);
  Step(75);  // 2.25 s: fading out, the lifetime counted from the start
  EXPECT_GT(panel->Alpha, 0.0f);
  EXPECT_LT(panel->Alpha, 1.0f);
  EXPECT_EQ(resets, 0);
  Step(30);
  EXPECT_EQ(resets, 1);
  tw::Time::SetTimeScale(1);
}

TEST_F(Hud, DestroyedBalanceDisplayStopsItsRisingNumbers) {
  m_Money->MoneyTransition(5, Type::CHECKOUT_INCOME);
  ASSERT_EQ(m_Text->Indicators().size(), 1u);
  // The text belongs to the canvas and outlives the component, so this pointer stays usable. The
  // indicator list goes with the component and is not read again.
  tw::UIText* rising = m_Text->Indicators()[0]->Text;
  Step(10);
  m_Engine.GetScene().Destroy(m_Text);  // the canvas stays
  Step(120);                            // past the rise's end, which must not reach the pool
  EXPECT_FALSE(rising->ActiveSelf());
  EXPECT_FALSE(tw::TweenManager::IsTweening(rising));
}

// The fade runs between 1 and 0.2 at first, then between 0.2 and 0.8, while the badge swings
// between scale 1 and 1.2. One swing lasts 0.5 s, or 30 frames, so the checks fall on the turning
// points.
TEST_F(Hud, AttentionAnimationsLoopOnRealTimeWhileActive) {
  auto* hint = m_Canvas->CreateRoot<tw::UIPanel>("Hint");
  auto* badge = hint->Add<tw::UIElement>("Badge");
  auto* o = m_Engine.GetScene().CreateObject("HintEffects");
  // Staying inactive while the fields are set means the effects start with these values, not their
  // defaults.
  o->SetActive(false);  // set up as the editor would, then woken
  auto* fade = o->AddComponent<UIFadingAnimation>();
  fade->m_CanvasGroupPath = "Hint";
  fade->m_FadingRange = {0.2f, 0.8f};
  fade->m_AnimationSpeed = 0.5f;
  auto* pulse = o->AddComponent<UIScaleAnimation>();
  pulse->m_AnimatedObjectPath = "Hint/Badge";
  pulse->m_AnimationScale = {1.2f, 1.2f};
  pulse->m_AnimationSpeed = 0.5f;
  o->SetActive(true);
  tw::Time::SetTimeScale(0);  // paused: the effects keep going

  const float swing = 30;  // frames of 0.5 s
  Step(int(swing));
  EXPECT_NEAR(hint->Alpha, 0.2f, 0.03f);
  EXPECT_NEAR(badge->Scale.x, 1.2f, 0.02f);
  Step(int(swing));
  EXPECT_NEAR(hint->Alpha, 0.8f, 0.03f);
  EXPECT_NEAR(badge->Scale.x, 1.0f, 0.02f);
  Step(int(swing));  // and round again
  EXPECT_NEAR(hint->Alpha, 0.2f, 0.03f);
  EXPECT_NEAR(badge->Scale.x, 1.2f, 0.02f);

  // Deactivating the object must stop the loop where it is: the alpha may not move over another
  // full swing.
  o->SetActive(false);
  float alpha = hint->Alpha;
  Step(int(swing));
  EXPECT_FLOAT_EQ(hint->Alpha, alpha);
  tw::Time::SetTimeScale(1);
}
