// The street's level of detail: walkers out of view are not drawn, those some way off have box
// limbs, and near ones look as built.
#include <cmath>

#include "engine/animation/HumanoidPoser.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/graphics/Renderables.h"
#include "game/street/CrowdDetail.h"
#include "game/street/NPCTrafficManager.h"
#include "game/street/Waypoint.h"
#include "game/street/WaypointNavigator.h"
#include "tests/game/street/StreetFixture.h"

namespace tillwick::test {
namespace {

using Level = CrowdDetail::Level;

TEST(CrowdDetailLevels, FollowTheViewAndTheDistance) {
  struct Case {
    const char* what;
    tw::Vec3 at;
    Level now, expected;
  };
  const tw::Vec3 eye{0, 1.6f, 0}, forward{0, 0, 1};
  // The edge is 8 m, but a walker keeps its level a little way to both sides of it: at 9.5 m a
  // FULL one stays FULL, at 7 m a SIMPLE one stays SIMPLE. Without that slack, one pacing near the
  // edge would flip back and forth. {20, 1, 10} lies about 63 degrees off the forward direction
  // and still counts as in view.
  const Case cases[] = {
      {"ahead, near", {0, 1, 5}, Level::FULL, Level::FULL},
      {"ahead, far", {0, 1, 30}, Level::FULL, Level::SIMPLE},
      {"to the side within the view", {20, 1, 10}, Level::FULL, Level::SIMPLE},
      {"behind", {0, 1, -10}, Level::FULL, Level::HIDDEN},
      {"beside, out of view", {-10, 1, -1}, Level::FULL, Level::HIDDEN},
      {"behind but within arm's reach", {0, 1, -2}, Level::HIDDEN, Level::FULL},
      {"just past the edge, coming in", {0, 1, 9.5f}, Level::FULL, Level::FULL},
      {"just inside the edge, going out", {0, 1, 7}, Level::SIMPLE, Level::SIMPLE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CrowdDetail::LevelFor(eye, forward, c.at, 1.0f, 8.0f, c.now), c.expected) << c.what;
  // An edge of 0 turns the simple level off, so even at 60 m the result is FULL.
  EXPECT_EQ(CrowdDetail::LevelFor(eye, forward, {0, 1, 60}, 2.6f, 0.0f, Level::FULL), Level::FULL) << "never simpler";
}

class Detail : public StreetFixture {};

TEST_F(Detail, AWalkerTurnsToBoxesFarAwayAndBackNear) {
  AddGround({20, 0, 0}, {60, 8});
  Waypoint* a = AddWaypoint("A", {0, 0, 0});
  Waypoint* b = AddWaypoint("B", {40, 0, 0});
  Chain({a, b});
  AddSpawnDoor({0, 0, 2}, a);
  BuildNavigation();
  tw::GameObject* eye = GetScene().CreateObject("Eye");
  eye->Tag = "MainCamera";
  eye->AddComponent<tw::Camera>();
  eye->GetTransform().SetPositionAndRotation({-2, 1.6f, 0}, tw::Quat::Euler(0, 90, 0));  // looking along +x
  // The wait is too long for a second spawn, and a trip of 100 waypoints keeps this walker on the
  // street throughout.
  NPCTrafficManager* m = AddWalkers(1e6f, {100, 101});
  Step(2);
  ASSERT_EQ(m->ActiveNPCs().size(), 1u);
  WaypointNavigator* walker = m->ActiveNPCs().front();
  auto* detail = walker->GetComponent<CrowdDetail>();
  ASSERT_NE(detail, nullptr);
  // Counts the capsule shapes, which tell full-detail limbs from boxes, and the shapes not drawn.
  // Read anew on each call, since the level changes both.
  auto kinds = [&] {
    int limbs = 0, hidden = 0;
    for (tw::ShapeRenderer* s : walker->GetGameObject()->GetComponentsInChildren<tw::ShapeRenderer>(true)) {
      limbs += s->Kind == tw::ShapeKind::CAPSULE;
      hidden += !s->Visible;
    }
    return std::pair{limbs, hidden};
  };
  auto [limbs, hidden] = kinds();
  EXPECT_EQ(detail->Current(), Level::FULL);
  EXPECT_GE(limbs, 9) << "arms, legs and neck";
  EXPECT_EQ(hidden, 0);

  // Straight ahead of the eye at x -2 and 32 m off: far, but still in view.
  walker->GetTransform().SetPosition({30, 0, 0});
  Step(2);
  EXPECT_EQ(detail->Current(), Level::SIMPLE);
  EXPECT_EQ(kinds().first, 0);
  eye->GetTransform().SetRotation(tw::Quat::Euler(0, -90, 0));  // turned away
  Step();
  EXPECT_EQ(detail->Current(), Level::HIDDEN);
  EXPECT_EQ(kinds().second, int(walker->GetGameObject()->GetComponentsInChildren<tw::ShapeRenderer>(true).size()));
  // The eye now looks along -x, so this is 2 m in front of it. The walker goes from HIDDEN
  // straight to FULL and must get back as many capsules as it began with.
  walker->GetTransform().SetPosition({-4, 0, 0});
  Step(2);
  EXPECT_EQ(detail->Current(), Level::FULL);
  EXPECT_EQ(kinds(), (std::pair{limbs, 0}));
}

TEST_F(Detail, AWalkerOutOfViewIsNotPosedAndComesBackPosed) {
  AddGround({20, 0, 0}, {60, 8});
  Waypoint* a = AddWaypoint("A", {0, 0, 0});
  Waypoint* b = AddWaypoint("B", {40, 0, 0});
  Chain({a, b});
  AddSpawnDoor({0, 0, 2}, a);
  BuildNavigation();
  tw::GameObject* eye = GetScene().CreateObject("Eye");
  eye->Tag = "MainCamera";
  eye->AddComponent<tw::Camera>();
  // Looking along +x from far enough back that turning round puts the walker out of view.
  eye->GetTransform().SetPositionAndRotation({-6, 1.6f, 0}, tw::Quat::Euler(0, 90, 0));
  NPCTrafficManager* m = AddWalkers(1e6f, {100, 101});
  Step(30);
  ASSERT_EQ(m->ActiveNPCs().size(), 1u);
  tw::GameObject* walker = m->ActiveNPCs().front()->GetGameObject();
  auto* detail = walker->GetComponent<CrowdDetail>();
  auto* poser = walker->GetComponent<tw::HumanoidPoser>();
  const tw::HumanoidBones& bones = walker->GetComponent<tw::HumanoidRig>()->Bones();
  // The bones as the poser's own pose puts them (hip and knee swing about x).
  auto posed = [&] {
    const tw::HumanoidPose& p = poser->Current();
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle between the two, so 0.9999 allows about 1.6 degrees.
    return std::abs(tw::Dot(bones.LegL->LocalRotation(), tw::Quat::Euler(p.HipL, 0, 0))) > 0.9999f &&
           std::abs(tw::Dot(bones.ShinR->LocalRotation(), tw::Quat::Euler(p.KneeR, 0, 0))) > 0.9999f;
  };
  ASSERT_EQ(detail->Current(), Level::FULL);
  // Shown true first, so that the false further down means the bones fell behind, not that the
  // check never matches.
  ASSERT_TRUE(posed());

  eye->GetTransform().SetRotation(tw::Quat::Euler(0, -90, 0));  // turned away
  Step();
  ASSERT_EQ(detail->Current(), Level::HIDDEN);
  // Taken after the step that hid the walker, so a last pose written during that step does not
  // count as a change.
  const tw::Quat leg = bones.LegL->LocalRotation();
  const float phase = poser->WalkPhase();
  Step(20);
  EXPECT_EQ(bones.LegL->LocalRotation(), leg) << "no bone writes while nobody sees it";
  EXPECT_NE(poser->WalkPhase(), phase) << "the walk cycle goes on";
  EXPECT_FALSE(posed()) << "the pose went on without the bones";

  eye->GetTransform().SetRotation(tw::Quat::Euler(0, 90, 0));  // looking back
  // A single step: the level change and the bone writes must both fall within it, or the walker
  // would be seen for a frame in its old pose.
  Step();
  EXPECT_EQ(detail->Current(), Level::FULL);
  EXPECT_TRUE(posed()) << "posed on the very frame it is seen again";
  Step(5);
  EXPECT_TRUE(posed());
}

}  // namespace
}  // namespace tillwick::test
