// The dispatcher: picking under the crosshair, outlines and hints, taps, holds, touches, modes.
#include "PlayerFixture.h"

#include <map>

#include "engine/runtime/Pool.h"
#include "game/StartOrder.h"
#include "game/days/DayCycleManager.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/player/HighlightManager.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerHUD.h"
#include "game/ui/OnboardingManager.h"

namespace tillwick::test {

using tw::KeyCode;
using tw::PointerEventKind;

const tw::Vec2 kCentre{960, 540};

class InteractionTest : public PlayerFixture {
 protected:
  void SetUp() override {
    BuildLevel(/*withMode=*/true);
    target = Interactable("Target", {0, 1.67f, 2});
    other = Interactable("Other", {1.2f, 1.67f, 2});
    Frame();
  }
  InteractionHintsManager* Hints() { return InteractionHintsManager::Instance(); }
  tw::ShapeRenderer* ShapeOf(TestInteractable* t) { return t->GetComponent<tw::ShapeRenderer>(); }
  void HoldKey(KeyCode key, float seconds) {
    Key(key, true);
    Seconds(seconds);
    Key(key, false);
    Frame();
  }

  TestInteractable* target = nullptr;
  TestInteractable* other = nullptr;
};

TEST_F(InteractionTest, LookingAtAnObjectOutlinesItAndListsItsHints) {
  EXPECT_EQ(interaction->CurrentInteractable(), target);
  EXPECT_TRUE(ShapeOf(target)->Outlined);
  EXPECT_EQ(ShapeOf(target)->OutlineColor, HighlightManager::Instance()->m_OutlineColor);
  EXPECT_FALSE(ShapeOf(other)->Outlined);
  // BOTH lists the instant and hold uses; the second use is not listed although V performs it.
  EXPECT_EQ(Hints()->HintNames(), (std::vector<std::string>{"Use", "Use_Hold"}));
  EXPECT_EQ(Hints()->HintText("Use"), "Interact");
  EXPECT_EQ(Hints()->HintText("Use_Hold"), "Carry/Hold");
  tw::UIElement* window = PlayerHUD::Instance()->Find("Hints");
  EXPECT_TRUE(window->ActiveSelf());
  EXPECT_EQ(Hints()->Entry("Use")->Find<tw::UIText>("Button/Text")->Text, "E");

  // Turning to the other object moves the outline and the hints with it (the view turns after
  // the dispatcher's update, so the ray sees it the next frame).
  input->QueueMouseDelta(310, 0);
  Frames(2);
  EXPECT_EQ(interaction->CurrentInteractable(), other);
  EXPECT_FALSE(ShapeOf(target)->Outlined);
  EXPECT_TRUE(ShapeOf(other)->Outlined);

  // Nothing under the crosshair: no outline, no hints, the panel hides.
  input->QueueMouseDelta(600, 0);
  Frames(2);
  EXPECT_EQ(interaction->CurrentInteractable(), nullptr);
  EXPECT_FALSE(ShapeOf(other)->Outlined);
  EXPECT_TRUE(Hints()->HintNames().empty());
  EXPECT_FALSE(window->ActiveSelf());
}

TEST_F(InteractionTest, ObjectsOutOfReachOrBehindAWallAreNotPicked) {
  target->GetTransform().SetPosition({0, 1.67f, 3.6f});
  Frame();
  EXPECT_EQ(interaction->CurrentInteractable(), nullptr);
  target->GetTransform().SetPosition({0, 1.67f, 2});
  wall->GetTransform().SetPosition({0, 1.5f, 1.2f});
  Frame();
  EXPECT_EQ(interaction->CurrentInteractable(), nullptr);
}

struct PressCase {
  float Seconds;
  int Instant, Hold;
};

TEST_F(InteractionTest, TapHoldAndReleaseInBetweenOnAHoldCapableObject) {
  for (PressCase c : {PressCase{0.1f, 1, 0}, PressCase{0.4f, 0, 0}, PressCase{0.75f, 0, 1}}) {
    target->InstantUses = target->HoldUses = 0;
    HoldKey(KeyCode::E, c.Seconds);
    EXPECT_EQ(target->InstantUses, c.Instant) << c.Seconds << " s";
    EXPECT_EQ(target->HoldUses, c.Hold) << c.Seconds << " s";
    EXPECT_FALSE(interaction->Holding());
    EXPECT_FALSE(interaction->Use());
  }
}

TEST_F(InteractionTest, AnInstantOnlyObjectActsOnPressAndRefreshesItsHints) {
  target->Uses = InteractionType::INSTANT;
  target->Instant = "Turn Off";
  input->QueueMouseDelta(310, 0);  // look away and back so the new kind is read
  Frame();
  input->QueueMouseDelta(-310, 0);
  Frame();
  target->Instant = "Turn On";  // what the use will change it to
  Key(KeyCode::E, true);
  Frame();
  EXPECT_EQ(target->InstantUses, 1);
  EXPECT_FALSE(interaction->Holding());
  EXPECT_EQ(Hints()->HintText("Use"), "Turn On");
  Key(KeyCode::E, false);
  Frame();
  EXPECT_EQ(target->InstantUses, 1);
}

TEST_F(InteractionTest, TheHoldRingFollowsTheHold) {
  auto* ring = dynamic_cast<tw::UIImage*>(PlayerHUD::Instance()->Find("HoldRing"));
  ASSERT_NE(ring, nullptr);
  EXPECT_FALSE(ring->ActiveSelf());
  Key(KeyCode::E, true);
  Seconds(0.05f);
  EXPECT_TRUE(ring->ActiveSelf());
  EXPECT_EQ(ring->Alpha, 0.0f);  // below the share that shows it
  Seconds(0.25f);
  EXPECT_EQ(ring->Alpha, 1.0f);
  EXPECT_NEAR(ring->FillAmount, interaction->HoldingPercentage(), 1e-6f);
  EXPECT_GT(ring->FillAmount, 0.4f);
  Seconds(0.4f);
  EXPECT_FALSE(ring->ActiveSelf());
  EXPECT_EQ(target->HoldUses, 1);
  Key(KeyCode::E, false);
  Frame();
}

TEST_F(InteractionTest, ATouchTapUsesAndATouchHoldCompletes) {
  Pointer(PointerEventKind::DOWN, kCentre);
  Frame();
  Pointer(PointerEventKind::UP, kCentre);
  Frame();
  EXPECT_EQ(target->InstantUses, 1);
  Pointer(PointerEventKind::DOWN, kCentre);
  Seconds(0.7f);
  EXPECT_EQ(target->HoldUses, 1);
  Pointer(PointerEventKind::UP, kCentre);
  Frame();
  EXPECT_EQ(target->InstantUses, 1);
}

TEST_F(InteractionTest, ATouchThatDragsCancelsTheHoldAndGivesNoTap) {
  std::vector<bool> useEvents;
  interaction->onUse.Add(this, [&](bool d) { useEvents.push_back(d); });
  Pointer(PointerEventKind::DOWN, kCentre);
  Frames(3);
  EXPECT_TRUE(interaction->Holding());
  Pointer(PointerEventKind::MOVE, kCentre + tw::Vec2{6, 0});
  Frame();
  EXPECT_TRUE(interaction->LookDragging());
  EXPECT_FALSE(interaction->Holding());
  Pointer(PointerEventKind::MOVE, kCentre);
  Seconds(0.7f);
  Pointer(PointerEventKind::UP, kCentre);
  Frame();
  EXPECT_EQ(target->InstantUses, 0);
  EXPECT_EQ(target->HoldUses, 0);
  EXPECT_EQ(useEvents, std::vector<bool>{true});  // the release that ends a drag raises nothing
  EXPECT_FALSE(interaction->LookDragging());

  // Moving exactly the threshold still counts as holding still.
  Pointer(PointerEventKind::DOWN, kCentre);
  Frame();
  Pointer(PointerEventKind::MOVE, kCentre + tw::Vec2{5, 0});
  Frame();
  Pointer(PointerEventKind::UP, kCentre + tw::Vec2{5, 0});
  Frame();
  EXPECT_EQ(target->InstantUses, 1);
}

TEST_F(InteractionTest, APressThatBeginsOnAnotherObjectStartsNothing) {
  const tw::Vec2 onOther{1480, 540};
  Pointer(PointerEventKind::DOWN, onOther);
  Seconds(0.7f);
  Pointer(PointerEventKind::UP, onOther);
  Frame();
  EXPECT_EQ(interaction->CurrentInteractable(), target);
  EXPECT_FALSE(interaction->Use());
  EXPECT_EQ(target->InstantUses + target->HoldUses + other->InstantUses + other->HoldUses, 0);
}

TEST_F(InteractionTest, AHoldDoesNotCarryOverToTheNextObject) {
  Key(KeyCode::E, true);
  Seconds(0.3f);
  input->QueueMouseDelta(310, 0);
  Seconds(0.5f);
  Key(KeyCode::E, false);
  Frame();
  EXPECT_EQ(other->HoldUses + other->InstantUses + target->HoldUses + target->InstantUses, 0);
}

TEST_F(InteractionTest, AModeGetsTheControlsAndNothingIsPickedUntilItEnds) {
  ASSERT_NE(mode, nullptr);
  EXPECT_FALSE(mode->Enabled());
  target->Kind = InteractactableType::BOX;
  target->Uses = InteractionType::INSTANT;
  target->EntersMode = true;
  input->QueueMouseDelta(310, 0);
  Frame();
  input->QueueMouseDelta(-310, 0);
  Frame();
  HoldKey(KeyCode::E, 0.05f);
  EXPECT_TRUE(interaction->InInteraction());
  EXPECT_TRUE(mode->Enabled());
  EXPECT_EQ(mode->Interactable(), target);
  EXPECT_EQ(interaction->CurrentInteractable(), nullptr);
  EXPECT_FALSE(ShapeOf(target)->Outlined);
  mode->Log.clear();

  for (KeyCode k : {KeyCode::E, KeyCode::R, KeyCode::T, KeyCode::Y, KeyCode::U, KeyCode::ESCAPE, KeyCode::V}) {
    Key(k, true);
    Frame();
    Key(k, false);
    Frame();
  }
  EXPECT_EQ(mode->Log, (std::vector<std::string>{"use+", "use-", "take+", "take-", "drop", "throw", "close", "cancel",
                                                 "openclose"}));
  EXPECT_EQ(target->InstantUses, 1);  // the forwarded use is the mode's, not another use

  // N held for half a second: at once and every 0.15 s.
  mode->Log.clear();
  Key(KeyCode::N, true);
  Seconds(0.5f);
  Key(KeyCode::N, false);
  Frames(20);
  EXPECT_EQ(mode->Log, (std::vector<std::string>(4, "rotate+")));
  mode->Log.clear();
  input->QueueScroll(-1);
  Frame();
  EXPECT_EQ(mode->Log, std::vector<std::string>{"rotate-"});

  // Looking around in the mode picks nothing.
  input->QueueMouseDelta(310, 0);
  Frame();
  EXPECT_EQ(interaction->CurrentInteractable(), nullptr);
  input->QueueMouseDelta(-310, 0);
  Frame();
  EXPECT_EQ(interaction->CurrentInteractable(), nullptr);

  interaction->InteractionEnd(mode);
  EXPECT_FALSE(mode->Enabled());
  EXPECT_FALSE(interaction->InInteraction());
  Frame();
  EXPECT_EQ(interaction->CurrentInteractable(), target);
  mode->Log.clear();
  Key(KeyCode::T, true);
  Frame();
  EXPECT_TRUE(mode->Log.empty());
}

TEST_F(InteractionTest, PauseIgnoresKeysButEscape) {
  int cancels = 0, drops = 0;
  interaction->onCancel.Add(this, [&] { ++cancels; });
  interaction->onDrop.Add(this, [&] { ++drops; });
  interaction->SetPause(true);
  for (KeyCode k : {KeyCode::E, KeyCode::T, KeyCode::ESCAPE, KeyCode::V}) {
    Key(k, true);
    Frame();
    Key(k, false);
    Frame();
  }
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(drops, 0);
  EXPECT_EQ(target->InstantUses + target->CustomUses, 0);
}

// The pause menu opens over a running hold (Escape while E is down) and stops time; E is let go
// while paused, which the dispatcher ignores. After the menu closes no hold use may follow.
TEST_F(InteractionTest, AHoldDoesNotOutliveAPause) {
  Key(KeyCode::E, true);
  Seconds(0.2f);
  ASSERT_TRUE(interaction->Holding());
  interaction->SetPause(true);
  tw::Time::SetTimeScale(0);
  EXPECT_FALSE(interaction->Holding());
  Key(KeyCode::E, false);
  Frames(5);
  interaction->SetPause(false);
  tw::Time::SetTimeScale(1);
  Seconds(1.0f);
  EXPECT_EQ(target->HoldUses + target->InstantUses, 0);
}

TEST_F(InteractionTest, VPerformsTheSecondUseThenRaisesOpenClose) {
  std::vector<int> order;
  interaction->onOpenClose.Add(this, [&] { order.push_back(target->CustomUses); });
  Key(KeyCode::V, true);
  Frame();
  EXPECT_EQ(target->CustomUses, 1);
  EXPECT_EQ(order, std::vector<int>{1});
}

TEST_F(InteractionTest, TheCheckoutWaitsForTheTutorialUnlessItIsSkipped) {
  target->Kind = InteractactableType::CHECKOUT;
  HoldKey(KeyCode::E, 0.05f);
  EXPECT_EQ(target->InstantUses, 1);  // no tutorial in the scene: nothing is gated

  auto* onboarding = Scene().CreateObject("Onboarding")->AddComponent<OnboardingManager>();
  Frame();
  for (auto [step, skip, uses] : {std::tuple{0, false, 0}, std::tuple{6, false, 0}, std::tuple{6, true, 1},
                                  std::tuple{7, false, 1}}) {
    onboarding->SetStep(step);
    onboarding->SkipOnboarding = skip;
    target->InstantUses = 0;
    HoldKey(KeyCode::E, 0.05f);
    EXPECT_EQ(target->InstantUses, uses) << "step " << step << " skip " << skip;
  }
}

TEST_F(InteractionTest, ARackedBoxIsWorkedThroughItsRackSlot) {
  tw::GameObject* slotObject = Scene().CreateObject("Slot");
  auto* slot = slotObject->AddComponent<TestInteractable>();
  slot->Kind = InteractactableType::SLOT;
  slot->Uses = InteractionType::INSTANT;
  slot->Instant = "_pickUp";
  target->Kind = InteractactableType::BOX;
  target->Racked = true;
  target->GetTransform().SetParent(&slotObject->GetTransform());
  Frames(2);
  EXPECT_EQ(interaction->CurrentInteractable(), slot);
  EXPECT_EQ(Hints()->HintText("Use"), "_pickUp");

  logWatch.Expect("Racked box doesn't have an interactable rack slot as parent");
  target->GetTransform().SetParent(nullptr);
  Frames(2);
  EXPECT_EQ(interaction->CurrentInteractable(), nullptr);
}

TEST_F(InteractionTest, TappingAHintButtonActsAsItsKey) {
  PlayerHUD::Instance()->SetTouchControls(true);
  target->Uses = InteractionType::INSTANT;
  input->QueueMouseDelta(310, 0);
  Frame();
  input->QueueMouseDelta(-310, 0);
  Frames(2);
  tw::UIElement* use = Hints()->Entry("Use");
  ASSERT_NE(use, nullptr);
  ASSERT_TRUE(canvas->Click(use->Find("Press")));
  Frames(4);
  EXPECT_EQ(target->InstantUses, 1);
}

}  // namespace tillwick::test

namespace tillwick::test {

// "ApproveCheckout" is no action identifier, so its entry carries the use button; its key must
// still be the approve key, or the desktop label says E and a tap adds money instead of approving.
TEST_F(InteractionTest, TheApproveHintStandsForTheApproveKey) {
  int approvals = 0, uses = 0;
  interaction->onApproveCheckout.Add(this, [&] { ++approvals; });
  interaction->onUse.Add(this, [&](bool down) { uses += down; });
  Hints()->Clear();
  Hints()->AddHint("ApproveCheckout", "Approve");
  tw::UIElement* entry = Hints()->Entry("ApproveCheckout");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Find<tw::UIText>("Button/Text")->Text, "L");
  EXPECT_EQ(KeyForHint("approvecheckout"), KeyCode::L);
  EXPECT_EQ(KeyForHint("Use_Hold"), KeyCode::E);
  EXPECT_EQ(KeyForHint("Scroll"), KeyCode::N);

  // Tapped on the touch layout, it approves and is no use of the object under the crosshair.
  PlayerHUD::Instance()->SetTouchControls(true);
  Frame();
  ASSERT_TRUE(canvas->Click(Hints()->Entry("ApproveCheckout")->Find("Press")));
  Frames(4);
  EXPECT_EQ(approvals, 1);
  EXPECT_EQ(uses, 0);
}

}  // namespace tillwick::test

namespace tillwick::test {

// While the finished day is on screen the player works nothing: no outline, no hints, no use.
TEST_F(InteractionTest, NothingIsPickedOrUsedWhileTheDayIsFinished) {
  auto* day = Scene().CreateObject("Day")->AddComponent<DayCycleManager>();
  Frame();
  ASSERT_EQ(interaction->CurrentInteractable(), target);
  day->TakeOverDayEnd(this);
  day->FinishTheDay();
  Frame();
  EXPECT_TRUE(interaction->Pause());
  EXPECT_EQ(interaction->CurrentInteractable(), nullptr);
  EXPECT_FALSE(ShapeOf(target)->Outlined);
  EXPECT_TRUE(Hints()->HintNames().empty());
  HoldKey(KeyCode::E, 0.05f);
  HoldKey(KeyCode::E, 1.0f);
  EXPECT_EQ(target->InstantUses + target->HoldUses, 0);
  day->StartNextDay();
  Frame();
  EXPECT_FALSE(interaction->Pause());
  EXPECT_EQ(interaction->CurrentInteractable(), target);
}

// A mode holds its object weakly: destroyed, or sent back to its pool (a binned box), it reads as
// none, and a pooled object handed out again is not the mode's any more.
TEST_F(InteractionTest, AModeLetsGoOfAnObjectThatGoes) {
  target->EntersMode = true;
  target->Kind = InteractactableType::BOX;
  HoldKey(KeyCode::E, 0.05f);
  ASSERT_TRUE(mode->Enabled());
  ASSERT_EQ(mode->Interactable(), target);
  Scene().Destroy(target->GetGameObject());
  Frame();
  EXPECT_EQ(mode->Interactable(), nullptr);

  tw::ObjectPool* pool = tw::ObjectPool::Current();
  pool->AddTemplate("TestBox", [this](tw::Scene&, tw::Transform*) { return other->GetGameObject(); });
  tw::GameObject* box = pool->Get("TestBox");
  ASSERT_EQ(box, other->GetGameObject());
  mode->SetInteractable(other);
  pool->Return(box);
  EXPECT_EQ(mode->Interactable(), nullptr);
  ASSERT_EQ(pool->Get("TestBox"), box);
  EXPECT_EQ(mode->Interactable(), nullptr);
}

// A mode that is listed before the dispatcher on the player still wakes after it, so the
// dispatcher exists when the mode looks for it and switches it off before it runs.
TEST_F(PlayerFixture, TheDispatcherWakesBeforeTheModesListedBeforeIt) {
  RegisterStartOrder();
  struct EarlyMode : Interaction {
    bool SawDispatcher = false;
    int Enables = 0;
    void Awake() override { SawDispatcher = PlayerInteraction::Instance() != nullptr; }
    void OnEnable() override { ++Enables; }
  };
  Scene().BeginBatch();
  tw::GameObject* p = Scene().CreateObject("Player");
  auto* early = p->AddComponent<EarlyMode>();
  p->AddComponent<PlayerInteraction>();
  Scene().EndBatch();
  Frame();
  EXPECT_TRUE(early->SawDispatcher);
  EXPECT_EQ(early->Enables, 0);
  EXPECT_FALSE(early->Enabled());
}

// The hint badges and the dispatcher read one key table: pressing each action's badge raises the
// event the dispatcher raises for that action's key.
TEST_F(InteractionTest, EveryHintBadgePressesTheKeyOfItsAction) {
  std::map<std::string, int> raised;
  auto count = [&](const char* name) { return [&raised, name] { ++raised[name]; }; };
  interaction->onUse.Add(this, [&](bool down) { raised["use"] += down; });
  interaction->onTake.Add(this, [&](bool down) { raised["take"] += down; });
  interaction->onRotate.Add(this, [&](bool clockwise) { raised[clockwise ? "rotate+" : "rotate-"]++; });
  interaction->onApproveCheckout.Add(this, count("approve"), 1);
  interaction->onCancel.Add(this, count("cancel"), 2);
  interaction->onDrop.Add(this, count("drop"), 3);
  interaction->onThrow.Add(this, count("throw"), 4);
  interaction->onClose.Add(this, count("close"), 5);
  interaction->onOpenClose.Add(this, count("openclose"), 6);
  interaction->onFinishDay.Add(this, count("finish"), 7);
  PlayerHUD::Instance()->SetTouchControls(true);
  Frame();
  struct Case {
    const char* Hint;
    const char* Event;
  };
  for (Case c : {Case{"Use", "use"}, Case{"Use_Hold", "use"}, Case{"Take", "take"}, Case{"Approve", "approve"},
                 Case{"ApproveCheckout", "approve"}, Case{"Cancel", "cancel"}, Case{"Drop", "drop"},
                 Case{"Throw", "throw"}, Case{"Scroll", "rotate+"}, Case{"Close", "close"},
                 Case{"OpenClose", "openclose"}, Case{"FinishDay", "finish"}}) {
    SCOPED_TRACE(c.Hint);
    raised.clear();
    Hints()->Clear();
    Hints()->AddHint(c.Hint, "text");
    ASSERT_TRUE(canvas->Click(Hints()->Entry(c.Hint)->Find("Press")));
    Frames(4);
    EXPECT_EQ(raised, (std::map<std::string, int>{{c.Event, 1}}));
  }
}

}  // namespace tillwick::test
