// The Bullet world wrapper on its own: queries, filtering, stepping and trigger pairs.
#include "engine/physics/PhysicsSpace.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Takes half extents, unlike MakeBox in the fixture, which takes full sizes; the center shifts the
// box within its body.
BodyPart Box(Vec3 halfExtents, void* user, Vec3 center = {}) {
  BodyPart p;
  p.Shape.Type = ShapeDesc::Kind::BOX;
  p.Shape.HalfExtents = halfExtents;
  p.Shape.Center = center;
  p.User = user;
  return p;
}

BodyPart Sphere(float radius, void* user) {
  BodyPart p;
  p.Shape.Type = ShapeDesc::Kind::SPHERE;
  p.Shape.Radius = radius;
  p.User = user;
  return p;
}

// Only the addresses matter: each element is a distinct identity to hand in as a part's user and
// compare with what a query returns.
int tags[8];

TEST(PhysicsSpace, RayHitsTheClosestPartAndNamesItsUser) {
  PhysicsSpace space;
  // One body of two boxes: the ray must report the child it met, with its surface.
  space.CreateBody(BodyType::STATIC, {Box({0.5f, 0.5f, 0.5f}, &tags[0], {0, 0, 5}), Box({0.5f, 0.5f, 0.5f}, &tags[1], {0, 0, 3})},
                   {}, {}, 0, false);
  SpaceHit hit;
  // The direction has length 2, yet the distance must come back in world units: the nearer box
  // spans z 2.5 to 3.5, so its face is met at 2.5, not at 1.25.
  ASSERT_TRUE(space.Raycast({0, 0, 0}, {0, 0, 2}, 100, {}, hit));
  EXPECT_EQ(hit.User, &tags[1]);
  EXPECT_NEAR(hit.Distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.Point.z, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-3f);

  // The far box was added first, so this order shows that hits are sorted by distance, not by
  // creation.
  auto all = space.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, {});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].User, &tags[1]);
  EXPECT_EQ(all[1].User, &tags[0]);

  EXPECT_FALSE(space.Raycast({0, 0, 0}, {0, 0, 1}, 2.4f, {}, hit)) << "beyond the maximum distance";
  EXPECT_FALSE(space.Raycast({0, 0, 0}, {0, 0, 0}, 100, {}, hit)) << "no direction";
}

TEST(PhysicsSpace, QueriesHonourMaskAndTriggers) {
  PhysicsSpace space;
  // Three thin boxes stand in a row on the ray: layer 2 at z = 2, a trigger at 4, a plain solid at
  // 6. Each loosening of the filter below brings the closest hit one box nearer.
  space.CreateBody(BodyType::STATIC, {Box({1, 1, 0.1f}, &tags[0])}, {0, 0, 2}, {}, 2, false);
  space.CreateBody(BodyType::STATIC, {Box({1, 1, 0.1f}, &tags[1])}, {0, 0, 4}, {}, 0, true);
  space.CreateBody(BodyType::STATIC, {Box({1, 1, 0.1f}, &tags[2])}, {0, 0, 6}, {}, 0, false);
  SpaceHit hit;
  QueryFilter f;
  f.Mask = ~LayerMask(1u << 2);
  ASSERT_TRUE(space.Raycast({0, 0, 0}, {0, 0, 1}, 100, f, hit));
  EXPECT_EQ(hit.User, &tags[2]) << "layer 2 masked out, trigger skipped";
  f.HitTriggers = true;
  ASSERT_TRUE(space.Raycast({0, 0, 0}, {0, 0, 1}, 100, f, hit));
  EXPECT_EQ(hit.User, &tags[1]);
  f.Mask = kAllLayers;
  ASSERT_TRUE(space.Raycast({0, 0, 0}, {0, 0, 1}, 100, f, hit));
  EXPECT_EQ(hit.User, &tags[0]) << "a mask that names the layer is honoured";

  // The sphere covers z 3.5 to 4.5 and so reaches only the trigger; the solids at 2 and 6 cannot
  // affect the result.
  auto found = space.OverlapSphere({0, 0, 4}, 0.5f, {});
  EXPECT_TRUE(found.empty()) << "triggers only when asked";
  QueryFilter withTriggers;
  withTriggers.HitTriggers = true;
  found = space.OverlapSphere({0, 0, 4}, 0.5f, withTriggers);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &tags[1]);
}

TEST(PhysicsSpace, ImpulseChangesVelocityByImpulseOverMass) {
  PhysicsSpace space;
  int id = space.CreateBody(BodyType::DYNAMIC, {Sphere(0.5f, &tags[0])}, {0, 10, 0}, {}, 0, false, 2.0f);
  space.SetGravityEnabled(id, false);
  space.AddImpulse(id, {4, 0, 0});
  // Read before any step, so the impulse must change the velocity at once: 4 / 2 = 2. The step
  // then moves the body 2 * 0.02 = 0.04.
  EXPECT_NEAR(space.Velocity(id).x, 2.0f, 1e-4f);
  space.Step(0.02f);
  Vec3 p;
  Quat q;
  space.GetPose(id, p, q);
  EXPECT_NEAR(p.x, 0.04f, 1e-3f);
}

TEST(PhysicsSpace, LayerMatrixDecidesWhetherBodiesCollide) {
  for (bool collide : {true, false}) {
    // A new space for each pass, so the matrix setting of one does not carry over to the next.
    PhysicsSpace space;
    space.CreateBody(BodyType::STATIC, {Box({5, 0.5f, 5}, &tags[0])}, {0, -0.5f, 0}, {}, 0, false);
    int ball = space.CreateBody(BodyType::DYNAMIC, {Sphere(0.25f, &tags[1])}, {0, 1, 0}, {}, 9, false, 1.0f);
    // Set after both bodies exist, so the matrix has to apply to bodies already in the space.
    space.SetLayerCollision(0, 9, collide);
    // Two simulated seconds, enough for the ball to settle with its centre one radius above the
    // floor top at y = 0, or to drop well past -5.
    for (int i = 0; i < 100; ++i) space.Step(0.02f);
    Vec3 p;
    Quat q;
    space.GetPose(ball, p, q);
    if (collide)
      EXPECT_NEAR(p.y, 0.25f, 0.05f) << "rests on the floor";
    else
      EXPECT_LT(p.y, -5.0f) << "falls through";
  }
}

TEST(PhysicsSpace, TriggerPairsAreReportedOnceAndFollowTheMatrix) {
  PhysicsSpace space;
  // This trigger spans x -1 to 1 and holds both small boxes, which span 0.3 to 0.7 and -0.7 to
  // -0.3 and do not touch each other. That leaves exactly two pairs, both with this trigger.
  space.CreateBody(BodyType::STATIC, {Box({1, 1, 1}, &tags[0])}, {}, {}, 0, true);
  space.CreateBody(BodyType::STATIC, {Box({0.2f, 0.2f, 0.2f}, &tags[1])}, {0.5f, 0, 0}, {}, 0, true);
  int solid = space.CreateBody(BodyType::STATIC, {Box({0.2f, 0.2f, 0.2f}, &tags[2])}, {-0.5f, 0, 0}, {}, 8, false);
  space.CreateBody(BodyType::STATIC, {Box({0.2f, 0.2f, 0.2f}, &tags[3])}, {5, 0, 0}, {}, 0, false);
  std::vector<std::pair<void*, void*>> pairs;
  space.CollectTriggerOverlaps(pairs);
  EXPECT_EQ(pairs.size(), 2u) << "trigger-trigger once, trigger-solid once, the far box not at all";
  space.SetLayerCollision(0, 8, false);
  // The same vector is passed again without clearing, so a count of 1 also shows that each call
  // replaces the old contents.
  space.CollectTriggerOverlaps(pairs);
  EXPECT_EQ(pairs.size(), 1u);
  // Collision is allowed again before the move, so the pair can now be absent only because of the
  // new pose: at x = 3 the solid starts at 2.8, outside the trigger.
  space.SetLayerCollision(0, 8, true);
  space.SetPose(solid, {3, 0, 0}, {});
  space.CollectTriggerOverlaps(pairs);
  EXPECT_EQ(pairs.size(), 1u) << "a moved static body is seen where it went";
}

}  // namespace
}  // namespace tw
