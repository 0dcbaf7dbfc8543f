// The character controller walking a small course: walls, falls, steps and ramps.
#include <cmath>

#include "PhysicsFixture.h"

namespace tw {
namespace {

struct CharacterRig : PhysicsRig {
  CharacterRig() {
    MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    player = scene().CreateObject("Player");
    player->Layer = Layers::NameToLayer("Player");
    player->GetTransform().SetPosition({0, 0.2f, 0});
    cc = player->AddComponent<CharacterController>();
    cc->Center = {0, 1, 0};
    Walk({}, 10);
  }

  // Walks with a horizontal velocity for a number of frames, pressed to the ground as a
  // first-person controller does.
  void Walk(Vec3 velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      cc->Move(Vec3{velocity.x, -2.0f, velocity.z} * kDt);
    }
  }
  Vec3 Pos() const { return player->GetTransform().Position(); }

  // A slab whose top surface rises from the floor at x = 2 toward +x at `degrees`.
  GameObject* MakeRamp(float degrees) {
    GameObject* ramp = MakeBox("Ramp", {}, {10, 1, 6});
    ramp->GetTransform().SetRotation(Quat::AngleAxis(degrees, Vec3::Forward()));
    Vec3 up = ramp->GetTransform().Up();
    Vec3 along = ramp->GetTransform().Right();
    EXPECT_LT(up.x, 0) << "the surface must face the walker";
    ramp->GetTransform().SetPosition(Vec3{2, 0, 0} - up * 0.5f + along * 5.0f);
    return ramp;
  }

  GameObject* player;
  CharacterController* cc;
};

class CharacterTest : public ::testing::Test, public CharacterRig {};

TEST_F(CharacterTest, StandsOnTheFloorAtSkinHeight) {
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(Pos().y, cc->SkinWidth, 0.01f);
  EXPECT_NEAR(cc->Velocity().y, 0, 0.01f);
}

TEST_F(CharacterTest, StopsAtAWallAndSlidesAlongIt) {
  MakeBox("Wall", {3, 1.5f, 0}, {1, 3, 40});
  Walk({3, 0, 0}, 60);
  EXPECT_NEAR(Pos().x, 2.5f - 0.5f - cc->SkinWidth, 0.03f);
  EXPECT_TRUE(HasFlag(cc->Flags(), CollisionFlags::SIDES));
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(cc->Velocity().x, 0, 0.05f);

  // Diagonally into the wall: held at the wall, moving along it at the tangential speed.
  float z0 = Pos().z;
  Walk({2, 0, 2}, 50);
  EXPECT_NEAR(Pos().x, 2.5f - 0.5f - cc->SkinWidth, 0.03f);
  EXPECT_NEAR(Pos().z - z0, 2.0f, 0.1f);
  EXPECT_NEAR(cc->Velocity().z, 2.0f, 0.05f);
}

TEST_F(CharacterTest, WallOfALayerThatDoesNotCollideIsWalkedThrough) {
  int glass = Layers::NameToLayer("Glass");
  MakeBox("Wall", {3, 1.5f, 0}, {1, 3, 40}, glass);
  world->SetLayerCollision(player->Layer, glass, false);
  Walk({3, 0, 0}, 100);
  EXPECT_GT(Pos().x, 5.0f);
}

TEST_F(CharacterTest, LandsAfterAFall) {
  player->GetTransform().SetPosition({0, 4, 0});
  float vy = 0;
  int frames = 0;
  bool landed = false;
  for (; frames < 200 && !landed; ++frames) {
    Frames(1);
    vy -= 9.81f * kDt;
    landed = HasFlag(cc->Move({0, vy * kDt, 0}), CollisionFlags::BELOW);
    if (frames == 0) {
      EXPECT_FALSE(cc->IsGrounded());
    }
  }
  ASSERT_TRUE(landed);
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(Pos().y, cc->SkinWidth, 0.01f);
  EXPECT_NEAR(frames * kDt, std::sqrt(2 * 3.92f / 9.81f), 0.06f) << "fell freely";
}

TEST_F(CharacterTest, HitsTheCeilingWhenJumpingUnderIt) {
  MakeBox("Ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});
  CollisionFlags f = cc->Move({0, 1.0f, 0});
  EXPECT_TRUE(HasFlag(f, CollisionFlags::ABOVE));
  EXPECT_NEAR(Pos().y + 2.0f, 2.5f - cc->SkinWidth, 0.02f);
}

TEST_F(CharacterTest, ClimbsASmallStepButNotAHighLedge) {
  struct Case {
    float Height;
    bool Climbs;
  };
  for (Case c : {Case{0.2f, true}, Case{0.29f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.Height);
    CharacterRig t;
    t.MakeBox("Step", {6, c.Height * 0.5f, 0}, {8, c.Height, 8});
    t.Walk({2, 0, 0}, 100);
    if (c.Climbs) {
      EXPECT_GT(t.Pos().x, 3.0f);
      EXPECT_NEAR(t.Pos().y, c.Height + t.cc->SkinWidth, 0.02f);
      EXPECT_TRUE(t.cc->IsGrounded());
    } else {
      EXPECT_LT(t.Pos().x, 2.0f - 0.4f) << "held at the foot of the ledge";
      EXPECT_NEAR(t.Pos().y, t.cc->SkinWidth, 0.02f);
    }
  }
}

TEST_F(CharacterTest, WalksDownStepsOnTheGround) {
  MakeBox("Landing", {-5, 0.25f, 0}, {10, 0.5f, 8});
  player->GetTransform().SetPosition({-1, 0.6f, 0});
  Walk({}, 5);
  ASSERT_NEAR(Pos().y, 0.5f + cc->SkinWidth, 0.02f);
  // Off the edge at walking speed: the 0.5 m drop is more than the snap, so it falls and lands.
  Walk({2, 0, 0}, 60);
  EXPECT_NEAR(Pos().y, cc->SkinWidth, 0.02f);
  EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(CharacterTest, ClimbsAWalkableRampButNotASteepOne) {
  struct Case {
    float Degrees;
    bool Climbs;
  };
  for (Case c : {Case{25, true}, Case{40, true}, Case{60, false}, Case{75, false}}) {
    SCOPED_TRACE(c.Degrees);
    CharacterRig t;
    t.MakeRamp(c.Degrees);
    t.Walk({3, 0, 0}, 100);
    if (c.Climbs)
      EXPECT_GT(t.Pos().y, 1.0f);
    else
      EXPECT_LT(t.Pos().y, 0.2f) << "stays at the foot of the ramp";
  }
}

// Standing still repeats the last stand while nothing around changed; anything that does change
// is met: the floor going, its layer leaving the player's, a box pushed into the capsule.
TEST_F(CharacterTest, StandingStillStillMeetsWhatChanges) {
  GameObject* floor = scene().Find("Floor");
  Walk({}, 5);
  float y = Pos().y;
  EXPECT_TRUE(cc->IsGrounded());

  GameObject* crate = MakeBox("Crate", {1.2f, 0.5f, 0}, {1, 1, 1});
  Walk({}, 5);
  EXPECT_NEAR(Pos().x, 0, 1e-4f);
  crate->GetTransform().SetPosition({0.9f, 0.5f, 0});  // into the capsule
  Walk({}, 1);
  EXPECT_LT(Pos().x, -0.05f);
  EXPECT_NEAR(Pos().y, y, 1e-3f);

  int glass = Layers::NameToLayer("Glass");
  world->SetLayerCollision(player->Layer, glass, false);
  Walk({}, 3);
  EXPECT_NEAR(Pos().y, y, 1e-3f);
  floor->Layer = glass;
  Walk({}, 5);
  EXPECT_LT(Pos().y, y - 0.05f);
  EXPECT_FALSE(cc->IsGrounded());
  floor->Layer = Layers::DEFAULT;
  player->GetTransform().SetPosition({0, 0.2f, 0});
  Walk({}, 10);
  EXPECT_TRUE(cc->IsGrounded());
  floor->GetComponent<BoxCollider>()->SetEnabled(false);
  Walk({}, 5);
  EXPECT_LT(Pos().y, y - 0.05f);
}

TEST_F(CharacterTest, OwnRaysAndGroundCheckSkipThePlayerLayer) {
  GameObject* wall = MakeBox("Wall", {0, 1.5f, 3}, {4, 3, 1});
  LayerMask notPlayer = PhysicsWorld::kDefaultRaycastLayers & ~Layers::MaskOf(player->Layer);
  RaycastHit hit;
  // From the eyes, inside the capsule.
  ASSERT_TRUE(world->Raycast(Pos() + Vec3{0, 1.6f, 0}, {0, 0, 1}, 10, notPlayer, false, hit));
  EXPECT_EQ(hit.Object, wall);
  // From outside, the capsule itself is found.
  ASSERT_TRUE(world->Raycast({0, 1, -3}, {0, 0, 1}, 10, kAllLayers, false, hit));
  EXPECT_EQ(hit.Object, player);
  // The ground check at the feet finds the floor, never the player.
  auto ground = world->OverlapSphere(Pos() + Vec3{0, 0.14f, 0}, 0.28f, notPlayer, false);
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_EQ(ground[0]->GetGameObject()->Name, "Floor");
}

}  // namespace
}  // namespace tw
