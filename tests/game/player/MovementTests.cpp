// Walking, sprinting, jumping, looking and the controller switch, driven through the input model.
#include <cmath>

#include "PlayerFixture.h"
#include "game/days/DayCycleManager.h"
#include "game/player/InputActions.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHUD.h"

namespace tillwick::test {

using tw::KeyCode;

// These tests queue axes, mouse deltas and keys, let frames run, and then read the result from the
// player's transform and from the controller's own figures. A queued axis value stays in force
// until another is queued, while a mouse delta is spent by the frame that reads it. The last test
// needs no level, so it builds a bare engine and raises the day clock's events by hand.
class MovementTest : public PlayerFixture {
 protected:
  void SetUp() override { BuildLevel(); }
};

TEST_F(MovementTest, WalkAndSprintReachTheirSpeedsAndReleaseSlowsDown) {
  input->QueueAxis("Vertical", 1);
  Seconds(1.0f);
  EXPECT_NEAR(HorizontalSpeedOver(30), 4.0f, 0.05f);
  // The tolerance is far tighter than for the measured speed, so the run-up has to end on the
  // target and not just come near it.
  EXPECT_NEAR(fpc->Speed(), 4.0f, 1e-6f);

  Key(KeyCode::LEFT_SHIFT, true);
  Seconds(1.0f);
  EXPECT_NEAR(HorizontalSpeedOver(30), 6.0f, 0.05f);

  // Released: the speed runs down frame by frame at the change rate, not at once.
  Key(KeyCode::LEFT_SHIFT, false);
  input->QueueAxis("Vertical", 0);
  Frame();
  // Each call runs its own frames, so these two readings come from successive frames although no
  // Frame() stands between them.
  float first = HorizontalSpeedOver(1);
  float second = HorizontalSpeedOver(1);
  EXPECT_GT(first, 3.0f);
  EXPECT_LT(second, first);
  // An instant stop from 6 would read 0 here.
  EXPECT_GT(second, 0.5f);
  Seconds(1.0f);
  EXPECT_NEAR(HorizontalSpeedOver(10), 0.0f, 1e-4f);
}

// With both axes at 1 the stick vector is about 1.41 long; unlimited, it would give 4 * 1.41 =
// 5.66.
TEST_F(MovementTest, FullDiagonalStickIsNoFasterThanStraightAhead) {
  input->QueueAxis("Vertical", 1);
  input->QueueAxis("Horizontal", 1);
  Seconds(1.0f);
  tw::Vec3 a = Position();
  float speed = HorizontalSpeedOver(30);
  EXPECT_NEAR(speed, 4.0f, 0.05f);
  tw::Vec3 d = Position() - a;
  EXPECT_NEAR(d.x, d.z, 1e-3f);  // both ways at once
}

TEST_F(MovementTest, JumpRisesAboutItsHeightAndWaitsAfterLanding) {
  float floorY = Position().y;
  Key(KeyCode::SPACE, true);
  Frame();
  Key(KeyCode::SPACE, false);
  float top = floorY;
  bool landed = false;
  for (int i = 0; i < 120 && !landed; ++i) {
    Frame();
    top = std::max(top, Position().y);
    // Grounded may still be true just after takeoff, so the first six frames cannot count as a
    // landing. The 120-frame limit makes a jump that never lands fail the assertion below instead
    // of looping forever.
    landed = i > 5 && fpc->Grounded;
  }
  ASSERT_TRUE(landed);
  EXPECT_NEAR(top - floorY, 1.2f, 0.15f);

  // Within the timeout after landing a jump does nothing...
  Key(KeyCode::SPACE, true);
  Frame();
  Key(KeyCode::SPACE, false);
  // Ten frames are enough to tell: the same count after the timeout lifts the player by more than
  // 0.5.
  Frames(10);
  EXPECT_LT(Position().y - floorY, 0.1f);
  EXPECT_LE(fpc->VerticalVelocity(), 0.0f);
  // ...and once it has passed, the next one jumps.
  Seconds(0.5f);
  float before = Position().y;
  Key(KeyCode::SPACE, true);
  Frame();
  Key(KeyCode::SPACE, false);
  Frames(10);
  EXPECT_GT(Position().y - before, 0.5f);
}

TEST_F(MovementTest, PitchStopsExactlyAtTheClamps) {
  tw::Transform* head = player->GetTransform().Find("CameraTarget");
  ASSERT_NE(head, nullptr);
  input->QueueMouseDelta(0, -5000);  // far downward
  Frame();
  EXPECT_EQ(fpc->Pitch(), 90.0f);
  input->QueueMouseDelta(0, 20000);
  Frame();
  EXPECT_EQ(fpc->Pitch(), -90.0f);
  tw::Quat expected = tw::Quat::Euler(-90, 0, 0);
  // Compared as an angle between rotations, because Euler angles read back at a pitch of 90
  // degrees are ambiguous.
  EXPECT_NEAR(tw::Angle(head->LocalRotation(), expected), 0.0f, 1e-3f);
}

TEST_F(MovementTest, YawTurnsByTheLookDeltaWithoutFrameTime) {
  input->QueueMouseDelta(300, 0);  // pixels: 0.1 degree each at the default sensitivity
  Frame();
  // 300 * 0.1 = 30 degrees within a single frame; a factor of frame time would leave only a small
  // part of that.
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(MovementTest, DisablingWithoutCameraStopsWalkingButNotLooking) {
  PlayerController::Instance()->EnableController(false, false);
  input->QueueAxis("Vertical", 1);
  Key(KeyCode::SPACE, true);
  Seconds(0.5f);
  EXPECT_NEAR(HorizontalSpeedOver(10), 0.0f, 1e-4f);
  input->QueueMouseDelta(450, 0);
  Frame();
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 45.0f, 1e-3f);
  EXPECT_TRUE(input->CursorLocked()) << "the mouse still looks";

  // With the camera included the view freezes too, the crosshair and the touch controls go.
  PlayerController::Instance()->EnableController(false, true);
  input->QueueMouseDelta(450, 0);
  Frame();
  // The frozen view drops this delta and does not save it: after re-enabling, only the new 100
  // pixels count, 45 + 10 = 55.
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 45.0f, 1e-3f);
  EXPECT_FALSE(PlayerHUD::Instance()->Find("Crosshair")->ActiveSelf());
  EXPECT_EQ(PlayerHUD::Instance()->Find("TouchControls")->Alpha, 0.0f);
  EXPECT_FALSE(input->CursorLocked()) << "a screen that stops the view gets the pointer";

  PlayerController::Instance()->EnableController(true, true);
  input->QueueMouseDelta(100, 0);
  Frame();
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 55.0f, 1e-3f);
  EXPECT_TRUE(PlayerHUD::Instance()->Find("Crosshair")->ActiveSelf());
  // The forward axis queued at the start is still held, so walking resumes by itself. The low
  // bound leaves room for the run-up.
  EXPECT_GT(HorizontalSpeedOver(30), 1.0f);
}

TEST(PlayerControllerDay, DayEndPutsThePlayerAtTheResetSpotAndTheNewDayFreesIt) {
  tw::Engine engine;
  tw::GameObject* dayObject = engine.GetScene().CreateObject("Day");
  auto* day = dayObject->AddComponent<DayCycleManager>();
  tw::GameObject* spot = engine.GetScene().CreateObject("Reset");
  spot->GetTransform().SetPositionAndRotation({3, 0, -2}, tw::Quat::Euler(0, 90, 0));
  tw::GameObject* p = engine.GetScene().CreateObject("Player");
  auto* controller = p->AddComponent<PlayerController>();
  controller->m_PlayerResetTransform = &spot->GetTransform();
  std::vector<std::pair<bool, bool>> raised;
  controller->onControllerEnabled.Add(&raised, [&](bool e, bool c) { raised.push_back({e, c}); });
  engine.Step(kDt);

  day->OnDayFinished.Invoke();
  EXPECT_FALSE(controller->Enabled);
  EXPECT_EQ(p->GetTransform().Position(), (tw::Vec3{3, 0, -2}));
  EXPECT_NEAR(p->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
  day->OnStartedNewDay.Invoke();
  EXPECT_TRUE(controller->Enabled);
  // Each pair is the enabled flag and the camera flag; both day events include the camera.
  EXPECT_EQ(raised, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));

  // Once the day clock is disabled (the scene goes), the player no longer listens.
  day->SetEnabled(false);
  day->OnDayFinished.Invoke();
  // The new day left this true, so a finish that still reached the controller would turn it false.
  EXPECT_TRUE(controller->Enabled);
}

}  // namespace tillwick::test
