// Rigid bodies: impulses, falling, resting, writing back and interpolating.
#include "PhysicsFixture.h"
#include "engine/runtime/Log.h"

namespace tw {
namespace {

TEST_F(PhysicsTest, ImpulseGivesVelocityOfImpulseOverMass) {
  GameObject* o = scene().CreateObject("Ball");
  o->AddComponent<SphereCollider>()->Radius = 0.25f;
  auto* rb = o->AddComponent<Rigidbody>();
  rb->Mass = 4;
  rb->UseGravity = false;
  rb->AddImpulse({8, 0, 2});
  EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().z, 0.5f, 1e-4f);
  Frames(50);
  EXPECT_NEAR(o->GetTransform().Position().x, 2.0f, 0.01f) << "one second at 2 m/s";
  rb->AddForce({1, 0, 0}, ForceMode::VELOCITY_CHANGE);
  EXPECT_NEAR(rb->Velocity().x, 3.0f, 1e-4f);
  rb->IsKinematic = true;
  rb->AddImpulse({100, 0, 0});
  EXPECT_EQ(rb->Velocity().x, 0.0f) << "kinematic bodies ignore impulses";
}

TEST_F(PhysicsTest, BodyFallsAndRestsOnTheFloor) {
  MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* o = MakeBox("Crate", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
  auto* rb = o->AddComponent<Rigidbody>();
  Frames(10);
  EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.2f, 0.05f);
  Frames(100);
  EXPECT_NEAR(o->GetTransform().Position().y, 0.25f, 0.02f);

  // Moving the Transform teleports it; kinematic it stays where it is put.
  o->GetTransform().SetPosition({3, 1, 0});
  Frames(1);
  EXPECT_NEAR(rb->Position().x, 3.0f, 1e-3f);
  rb->IsKinematic = true;
  float held = o->GetTransform().Position().y;
  Frames(20);
  EXPECT_EQ(o->GetTransform().Position().y, held);
  rb->IsKinematic = false;
  Frames(60);
  EXPECT_NEAR(o->GetTransform().Position().y, 0.25f, 0.02f);
}

// A body at rest falls asleep and steps of a world at rest change nothing; a push wakes it.
TEST_F(PhysicsTest, RestingWorldStaysPutUntilPushed) {
  MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* o = MakeBox("Crate", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
  auto* rb = o->AddComponent<Rigidbody>();
  Frames(300);
  ASSERT_TRUE(world->Space().AwakeBodies().empty()) << "asleep after six seconds at rest";
  unsigned long rest = world->Space().Revision();
  Vec3 at = o->GetTransform().Position();
  Frames(20);
  EXPECT_EQ(world->Space().Revision(), rest);
  EXPECT_EQ(o->GetTransform().Position(), at);
  rb->AddImpulse({2, 0, 0});
  Frames(10);
  EXPECT_GT(o->GetTransform().Position().x, at.x + 0.05f);
}

// Crates resting against a fixed collider that was once moved (a kinematic body from then on)
// still fall asleep, and the world stops stepping; a crate dropped on a sleeper, and that wall
// pushed into another, wake them.
TEST_F(PhysicsTest, SleepingCratesWakeWhenLandedOnOrPushed) {
  MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* wall = MakeBox("Wall", {0, 0.5f, 0}, {0.2f, 1, 4});
  wall->GetTransform().SetPosition({0.1f, 0.5f, 0});  // moved after joining: kinematic now
  Frames(1);
  auto crate = [&](const char* name, Vec3 at) {
    GameObject* o = MakeBox(name, at, {0.5f, 0.5f, 0.5f});
    return o->AddComponent<Rigidbody>();
  };
  Rigidbody* below = crate("Below", {-2, 0.25f, 0});
  Rigidbody* leaning = crate("Leaning", {0.45f, 0.25f, 0});  // against the wall
  Frames(300);
  ASSERT_TRUE(below->IsSleeping());
  ASSERT_TRUE(leaning->IsSleeping()) << "a still kinematic neighbour does not keep it awake";
  unsigned long rest = world->Space().Revision();
  Frames(20);
  EXPECT_EQ(world->Space().Revision(), rest) << "a world asleep is not stepped";

  Vec3 was = below->Position();
  Rigidbody* dropped = crate("Dropped", {-2, 1.5f, 0});
  Frames(25);  // half a second: it has landed
  EXPECT_FALSE(below->IsSleeping()) << "a crate landing on it wakes it";
  Frames(300);
  EXPECT_NEAR(dropped->Position().y, 0.75f, 0.03f) << "stacked";
  EXPECT_NEAR(below->Position().x, was.x, 0.03f);
  EXPECT_TRUE(below->IsSleeping() && dropped->IsSleeping()) << "the stack falls asleep again";

  Vec3 lean = leaning->Position();
  for (int i = 0; i < 25; ++i) {
    Vec3 p = wall->GetTransform().Position();
    wall->GetTransform().SetPosition(p + Vec3{0.02f, 0, 0});
    Frames(1);
  }
  EXPECT_FALSE(leaning->IsSleeping());
  EXPECT_GT(leaning->Position().x, lean.x + 0.3f) << "the moving wall pushes the sleeper along";
}

// Steps while only a kinematic body moves (a walker) leave resting crates alone; when it walks
// into one after a long walk, it pushes with its walking speed, not with the whole way it came.
TEST_F(PhysicsTest, AWalkerFarFromRestingCratesLeavesThemAsleepAndPushesAtItsPace) {
  MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 4});
  GameObject* crate = MakeBox("Crate", {2, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
  auto* body = crate->AddComponent<Rigidbody>();
  GameObject* walker = MakeBox("Walker", {-6, 0.5f, 0}, {0.4f, 1, 0.4f});
  walker->AddComponent<Rigidbody>()->IsKinematic = true;
  Frames(300);
  ASSERT_TRUE(body->IsSleeping());
  Vec3 rest = crate->GetTransform().Position();
  const float pace = 1.0f;  // m/s
  auto walk = [&](float untilX) {
    while (walker->GetTransform().Position().x < untilX) {
      walker->GetTransform().SetPosition(walker->GetTransform().Position() + Vec3{pace * kDt, 0, 0});
      Frames(1);
    }
  };
  walk(1.0f);  // five metres, the crate well out of reach
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(crate->GetTransform().Position(), rest);
  walk(2.2f);  // into the crate and on
  EXPECT_GT(body->Position().x, rest.x + 0.2f) << "pushed along";
  EXPECT_LT(body->Velocity().Length(), 3 * pace) << "at a walking pace, not flung";
}

// A body that falls below the kill height is stopped there, asleep, so that the world comes to
// rest; its owner hears of it once and may bring it back, and one nobody takes back is reported.
TEST_F(PhysicsTest, ABodyFallingOutOfTheWorldIsStoppedAndItsOwnerTold) {
  world->SetKillHeight(-5);
  MakeBox("Floor", {0, -0.5f, 0}, {4, 1, 4});
  auto crate = [&](const char* name, float x) {
    return MakeBox(name, {x, 1, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<Rigidbody>();
  };
  Rigidbody* caught = crate("Caught", 10);
  Rigidbody* lost = crate("Lost", -10);
  caught->Interpolate = true;  // as boxes are: the owner's move must stand over the shown pose
  int told = 0;
  caught->OnFellOutOfWorld.Add(caught, [&] {
    ++told;
    caught->GetTransform().SetPosition({0, 1, 0});  // back over the floor
  });
  LogCapture logged;
  Frames(100);
  EXPECT_EQ(told, 1);
  EXPECT_NEAR(caught->Position().y, 0.25f, 0.02f) << "brought back, it falls onto the floor";
  EXPECT_TRUE(lost->IsSleeping());
  EXPECT_LT(lost->Position().y, -5.0f);
  EXPECT_GT(lost->Position().y, -5.5f) << "stopped the step it went below";
  EXPECT_EQ(lost->GetTransform().Position(), lost->Position()) << "shown where it stopped";
  EXPECT_EQ(logged.CountContaining("Lost fell out of the world; it is stopped at (-10.0, -5."), 1);
  EXPECT_EQ(logged.CountContaining("Caught fell out of the world"), 0);
  Frames(300);
  ASSERT_TRUE(world->Space().AwakeBodies().empty()) << "both at rest";
  unsigned long rest = world->Space().Revision();
  Frames(20);
  EXPECT_EQ(world->Space().Revision(), rest) << "a world at rest is not stepped";
  EXPECT_EQ(told, 1);
}

// A time-warped run simulates what a slow one does: a crate dropped from 2 m lands at the same
// game time whether frames come every 1/60 s or every 0.2 s (ten fixed steps each); and frames
// of the wall clock still take at most their cap of steps.
TEST(FixedSteps, ADropLandsAtTheSameTimeAtEveryFrameLength) {
  auto landing = [](float dt) {
    PhysicsRig rig;
    rig.MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = rig.MakeBox("Crate", {0, 2.25f, 0}, {0.5f, 0.5f, 0.5f});
    crate->AddComponent<Rigidbody>();
    double t = 0;
    for (int i = 0; i < int(5.0f / dt); ++i) {
      rig.engine.Step(dt);
      t += dt;
      if (crate->GetTransform().Position().y < 0.26f) return t;
    }
    return -1.0;
  };
  double fine = landing(1.0f / 60), coarse = landing(0.2f);
  ASSERT_GT(fine, 0.5);  // two metres take 0.64 s
  ASSERT_GT(coarse, 0);
  EXPECT_NEAR(coarse, fine, 0.2 + 1e-6) << "within one frame of the coarse run";

  PhysicsRig rig;
  rig.engine.RealTimeFrames = true;
  GameObject* ball = rig.scene().CreateObject("Ball");
  ball->AddComponent<SphereCollider>();
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->UseGravity = false;
  rb->SetVelocity({1, 0, 0});
  rig.engine.Step(0.3f);  // fifteen steps asked for, five taken, the rest dropped
  EXPECT_NEAR(ball->GetTransform().Position().x, 5 * PhysicsRig::kDt, 1e-4f);
  rig.engine.Step(PhysicsRig::kDt);
  EXPECT_NEAR(ball->GetTransform().Position().x, 6 * PhysicsRig::kDt, 1e-4f);
}

TEST_F(PhysicsTest, InterpolatedBodyShowsAPoseBetweenSteps) {
  GameObject* o = scene().CreateObject("Ball");
  o->AddComponent<SphereCollider>();
  auto* rb = o->AddComponent<Rigidbody>();
  rb->UseGravity = false;
  rb->Interpolate = true;
  rb->SetVelocity({1, 0, 0});
  Frames(5);
  // Frames of half a step: the Transform moves every frame, half a step behind the simulation.
  float last = o->GetTransform().Position().x;
  for (int i = 0; i < 6; ++i) {
    engine.Step(kDt * 0.5f);
    float x = o->GetTransform().Position().x;
    EXPECT_GT(x, last);
    EXPECT_LE(x, rb->Position().x + 1e-5f);
    last = x;
  }
}

TEST_F(PhysicsTest, LayerMatrixLetsABodyFallThrough) {
  int ghost = Layers::NameToLayer("Ghost");
  MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* o = MakeBox("Crate", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, ghost);
  o->AddComponent<Rigidbody>();
  world->SetLayerCollision(Layers::DEFAULT, ghost, false);
  Frames(60);
  EXPECT_LT(o->GetTransform().Position().y, -2.0f);
}

}  // namespace
}  // namespace tw
