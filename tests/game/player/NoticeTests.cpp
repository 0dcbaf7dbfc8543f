// Warnings, speech bubbles, the hint panel's bookkeeping, the joystick decorations and the
// player prefab's content.
#include "PlayerFixture.h"
#include "engine/runtime/Pool.h"
#include "engine/ui/UIText.h"
#include "game/player/ButtonHandler.h"
#include "game/player/CameraSettings.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/JoystickArrowController.h"
#include "game/player/PlayerHUD.h"
#include "game/player/WarningScreen.h"
#include "game/player/WarningSystem.h"

namespace tillwick::test {

// These tests raise notices, hints or input in a built level, then compare the managers' counters
// and texts with what the HUD elements show. Waits are mostly computed from the warning system's
// own interval and lifetime fields, so they follow its settings. The time scale is shared static
// state, so a test that stops time sets it back to 1 before it ends. The button test runs on its
// own engine, and the prefab test builds into scratch scenes.
class NoticeTest : public PlayerFixture {
 protected:
  void SetUp() override { BuildLevel(); }
  WarningSystem* Warnings() { return WarningSystem::Instance(); }
};

TEST_F(NoticeTest, InteractionWarningsWithinTheIntervalShowOnlyTheFirst) {
  int raised = 0;
  Warnings()->onInteractionWarningRaised.Add(this, [&](InteractionWarningType, const std::vector<std::string>&) { ++raised; });
  tw::UIElement* panel = PlayerHUD::Instance()->Find("Warnings/Interaction");
  EXPECT_FALSE(panel->ActiveSelf());

  Warnings()->RaiseInteractionWarning(InteractionWarningType::FULL_BOX, {"ignored"});
  Seconds(0.5f);
  Warnings()->RaiseInteractionWarning(InteractionWarningType::CANT_THROW);
  // The event is raised for both calls, but only the first reaches the panel: the interval limits
  // what is shown, not what is announced.
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(Warnings()->InteractionWarningsShown(), 1);
  // The text is the enumerator's name with its underscores turned into spaces. The argument passed
  // with this warning does not appear in it.
  EXPECT_EQ(panel->Find<tw::UIText>("Text")->Text, "<sprite=0> FULL BOX");
  EXPECT_TRUE(panel->ActiveSelf());
  // Half a second in, the panel is still at full strength, so the fade has not begun.
  EXPECT_NEAR(panel->Alpha, 1.0f, 1e-3f);

  // It fades out after its lifetime and hides; a later warning shows again.
  Seconds(Warnings()->m_InteractionWarningLifetime + Warnings()->m_InteractionWarningFadeOut);
  // The wait covers the whole lifetime and fade on top of the half second already spent.
  EXPECT_FALSE(panel->ActiveSelf());
  Warnings()->RaiseInteractionWarning(InteractionWarningType::INCORRECT_PAYMENT_AMOUNT_ON_POS_TERMINAL);
  EXPECT_EQ(Warnings()->InteractionWarningsShown(), 2);
  EXPECT_EQ(Warnings()->LastInteractionWarningText(), "<sprite=0> INCORRECT PAYMENT AMOUNT ON POS TERMINAL");
}

TEST_F(NoticeTest, CheckoutAndNoProfitNoticesShareTheGeneralInterval) {
  Warnings()->RaiseCheckoutWarning();
  Warnings()->RaiseNoProfitWarning();  // within the shared interval
  EXPECT_EQ(Warnings()->CheckoutWarningsShown(), 1);
  // A refused notice is dropped, not queued: after the next raise the count is 1, not 2.
  EXPECT_EQ(Warnings()->NoProfitWarningsShown(), 0);
  Seconds(Warnings()->m_MinTimeBetweenWarnings + 0.1f);
  Warnings()->RaiseNoProfitWarning();
  Warnings()->RaiseCheckoutWarning();  // its own interval has not passed
  EXPECT_EQ(Warnings()->NoProfitWarningsShown(), 1);
  EXPECT_EQ(Warnings()->CheckoutWarningsShown(), 1);
  Seconds(Warnings()->m_MinTimeBetweenCheckoutWarnings);
  // Since the first checkout notice, the shared interval, 0.1 s and the full checkout interval
  // have gone by, so its own limit is now past.
  Warnings()->RaiseCheckoutWarning();
  EXPECT_EQ(Warnings()->CheckoutWarningsShown(), 2);
}

TEST_F(NoticeTest, WarningsKeepTheirPaceWhileTheGameIsPaused) {
  tw::Time::SetTimeScale(0);
  Warnings()->RaiseInteractionWarning(InteractionWarningType::FULL_RACK);
  // Game time stands still here, so the second warning can show only if the interval is measured
  // in real time.
  Seconds(Warnings()->m_MinTimeBetweenInteractionWarnings + 0.1f);
  Warnings()->RaiseInteractionWarning(InteractionWarningType::FULL_RACK);
  EXPECT_EQ(Warnings()->InteractionWarningsShown(), 2);
  tw::Time::SetTimeScale(1);
}

TEST_F(NoticeTest, ASpeechBubbleHangsOnTheCustomerForItsLifetime) {
  tw::GameObject* customer = Scene().CreateObject("Customer");
  customer->GetTransform().SetPosition({4, 0, 4});
  tw::GameObject* bubble = Warnings()->SpawnCustomerSpeech(CustomerSpeechType::CANT_FIND_SOMETHING, &customer->GetTransform());
  ASSERT_NE(bubble, nullptr);
  // Being a child of the customer, the bubble moves along with it; its world position starts at
  // the customer's own.
  EXPECT_EQ(bubble->GetTransform().Parent(), &customer->GetTransform());
  EXPECT_EQ(bubble->GetTransform().Position(), (tw::Vec3{4, 0, 4}));
  EXPECT_EQ(bubble->GetComponent<tw::WorldText>()->Text, "CANT FIND SOMETHING");
  tw::Time::SetTimeScale(0);  // real time: the bubble goes even while paused
  Seconds(Warnings()->m_CustomerSpeechLifetime - 0.2f);
  EXPECT_TRUE(tw::ObjectPool::Current()->IsInWorld(bubble));
  // The two waits bracket the end of the lifetime: 0.2 s before it the bubble is in the world, 0.1
  // s after it the bubble is back in the pool, not destroyed.
  Seconds(0.3f);
  EXPECT_TRUE(tw::ObjectPool::Current()->IsPooled(bubble));
  tw::Time::SetTimeScale(1);

  // Taken again before the first timer would fire, the bubble stays for its new speech.
  tw::GameObject* again = Warnings()->SpawnCustomerSpeech(CustomerSpeechType::EXPENSIVE, &customer->GetTransform());
  // The pool hands out the same object, so the old text has to be overwritten for the new speech.
  ASSERT_EQ(again, bubble);
  EXPECT_EQ(again->GetComponent<tw::WorldText>()->Text, "EXPENSIVE");
}

TEST_F(NoticeTest, TheHintPanelKeepsOneEntryPerNameAndReusesEntries) {
  InteractionHintsManager* hints = InteractionHintsManager::Instance();
  tw::UIElement* window = PlayerHUD::Instance()->Find("Hints");
  hints->AddHint("Take", "Take Box");
  hints->AddHint("take", "Take All");  // names are read case-insensitively
  hints->AddHint("ApproveCheckout", "Approve");
  // Three adds leave two entries, because "take" replaces the text of the existing "Take" entry.
  EXPECT_EQ(hints->HintNames().size(), 2u);
  EXPECT_EQ(hints->HintText("Take"), "Take All");
  // A name that matches no action falls back to USE. The key on its badge is decided separately,
  // so this entry can still stand for the approve key.
  EXPECT_EQ(InteractionHintsManager::ActionOf("ApproveCheckout"), InputActionID::USE);
  EXPECT_EQ(InteractionHintsManager::ActionOf("Use_Hold"), InputActionID::USE_HOLD);
  EXPECT_EQ(hints->Entry("Take")->Find<tw::UIText>("Button/Text")->Text, "R");
  EXPECT_TRUE(window->ActiveSelf());
  EXPECT_EQ(window->Children().size(), 2u);

  // Removed entries go back to a pool (still alive, so no new entry can take their address);
  // the next hint is one of them, not a fresh build of the template.
  tw::UIElement* take = hints->Entry("Take");
  tw::UIElement* approve = hints->Entry("ApproveCheckout");
  hints->RemoveHint("Take");
  // Removing a hint detaches its entry from the window, so the child count follows the hints on
  // show and not the pooled entries.
  EXPECT_EQ(window->Children().size(), 1u);
  hints->Clear();
  EXPECT_FALSE(window->ActiveSelf());
  hints->AddHint("Cancel", "Back");
  tw::UIElement* cancel = hints->Entry("Cancel");
  // Either pointer is accepted, so the test does not depend on the order in which the pool gives
  // entries back.
  EXPECT_TRUE(cancel == take || cancel == approve) << "a removed entry was not reused";
  EXPECT_EQ(window->Children().size(), 1u);
  EXPECT_EQ(cancel->Find<tw::UIText>("Text")->Text, "Back");
  hints->AddHint("Take", "Take Box");
  EXPECT_TRUE(hints->Entry("Take") == take || hints->Entry("Take") == approve) << "the second pooled entry was not reused";
  // Two hints on show at once must never share an entry, or one would overwrite the other's text.
  EXPECT_NE(hints->Entry("Take"), cancel);
}

TEST_F(NoticeTest, WarningScreenAndFieldOfView) {
  WarningScreen::Instance()->SetShow(true);
  EXPECT_TRUE(PlayerHUD::Instance()->Find("WarningScreen")->ActiveSelf());
  WarningScreen::Instance()->SetShow(false);
  EXPECT_FALSE(PlayerHUD::Instance()->Find("WarningScreen")->ActiveSelf());

  auto* settings = player->GetComponentInChildren<CameraSettings>();
  ASSERT_NE(settings, nullptr);
  settings->SetFOV(75);
  // Read from the scene's main camera and not from the settings component, which shows that the
  // value was passed on.
  EXPECT_EQ(tw::Camera::Main(Scene())->FieldOfView, 75.0f);
}

TEST_F(NoticeTest, JoystickDecorationsFollowTheStick) {
  PlayerHUD::Instance()->SetTouchControls(true);
  tw::UIElement* joystick = PlayerHUD::Instance()->Find("TouchControls/Joystick");
  input->QueueAxis("Horizontal", 1);
  Seconds(1.0f);
  // Full deflection times the sensitivity: 1 * 0.5 = 0.5. The arrow's alpha below follows the raw
  // deflection instead, and so reaches 1.
  EXPECT_NEAR(joystick->Find("Right")->Alpha, 0.5f, 0.01f);  // sensitivity 0.5
  EXPECT_NEAR(joystick->Find("Left")->Alpha, 0.0f, 1e-6f);
  EXPECT_NEAR(joystick->Find("Arrow")->Alpha, 1.0f, 1e-6f);
  auto* arrow = player->GetComponent<JoystickArrowController>();
  EXPECT_NEAR(arrow->ArrowAngle(), -90.0f, 0.5f);  // pointing right
  EXPECT_NEAR(joystick->Find("Arrow")->Rotation, -90.0f, 0.5f);  // and drawn so
  input->QueueAxis("Horizontal", 0);
  // A slight pull downward: the arrow's alpha drops to the size of the deflection, 0.05, while its
  // angle keeps the last clear direction.
  input->QueueAxis("Vertical", -0.05f);
  Seconds(1.0f);
  EXPECT_NEAR(joystick->Find("Arrow")->Alpha, 0.05f, 1e-4f);
  EXPECT_NEAR(arrow->ArrowAngle(), -90.0f, 0.5f);  // too slight to turn it
}

TEST_F(NoticeTest, TheTouchLayoutsFinishDayButtonPressesKeypadEnter) {
  tw::Input::Current()->SetTouchMode(true);
  // The HUD takes the touch layout over from the input's touch mode, so a frame has to pass before
  // it is checked.
  Frames(1);
  ASSERT_TRUE(PlayerHUD::Instance()->TouchControls());
  int finishes = 0;
  interaction->onFinishDay.Add(this, [&] { ++finishes; });
  ASSERT_TRUE(canvas->Click(PlayerHUD::Instance()->Find("TouchControls/FinishDay")));
  // The click acts through a key press, which the dispatcher sees only when frames run.
  Frames(4);
  EXPECT_EQ(finishes, 1);
}

TEST(ButtonHandlerTest, SingleAndDoubleClicksRaiseTheirOwnEvents) {
  tw::Engine engine;
  tw::InstallSystems(engine, {});
  auto* canvas = engine.GetSystem<tw::UICanvas>();
  auto* input = engine.GetSystem<tw::Input>();
  auto* root = canvas->CreateRoot("Root");
  auto* button = root->Add<ButtonHandler>("Button");
  button->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  int clicks = 0, doubles = 0;
  button->onClick.Add(&clicks, [&] { ++clicks; });
  button->onDoubleClick.Add(&doubles, [&] { ++doubles; });
  // Both clicks land on the button's centre a frame apart. The second raises the double-click
  // event instead of another single click, so each counter ends at 1.
  for (int i = 0; i < 2; ++i) {
    input->QueuePointer(tw::PointerEventKind::DOWN, 960, 540);
    engine.Step(kDt);
    input->QueuePointer(tw::PointerEventKind::UP, 960, 540);
    engine.Step(kDt);
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubles, 1);
}

// Every field of the player's prefabs is read (an unknown or mistyped one fails the build of
// the object with an error naming it).
TEST_F(NoticeTest, ThePlayersPrefabsBuildWithoutErrors) {
  tw::LogCapture log;
  for (const char* name : {"Player", "CustomerSpeech"}) {
    tw::Scene scratch("check");
    // The batch is never ended, so the objects are built and their fields read, but no component
    // starts to run in the scratch scene.
    scratch.BeginBatch();  // never woken
    EXPECT_NE(tw::ContentLibrary::Get().Instantiate(name, scratch), nullptr) << name;
  }
  // On failure the message quotes the first captured line; the empty check keeps front() from
  // being called on an empty list.
  EXPECT_EQ(log.Count(tw::LogLevel::ERROR), 0) << (log.Lines().empty() ? "" : log.Lines().front().Text);
}

}  // namespace tillwick::test
