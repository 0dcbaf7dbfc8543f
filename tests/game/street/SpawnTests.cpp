// Spawning walkers: the wait between spawns in game time, trip lengths and directions, the cap,
// the guards against bad values, and walkers that cannot get where they are sent.
#include <cmath>
#include <limits>
#include <string>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/street/BuildingEnterence.h"
#include "game/street/NPC.h"
#include "game/street/NPCTrafficManager.h"
#include "game/street/Waypoint.h"
#include "game/street/WaypointNavigator.h"
#include "tests/game/street/StreetFixture.h"

namespace tillwick::test {
namespace {

class Spawning : public StreetFixture {
 protected:
  // A straight pavement with an entrance at each end, so walkers spawn going either way.
  NPCTrafficManager* Build(float wait, tw::Vec2i trip = {4, 10}) {
    AddGround({20, 0, 0}, {60, 8});
    A = AddWaypoint("A", {0, 0, 0}, 2.4f);
    B = AddWaypoint("B", {20, 0, 0}, 2.4f);
    C = AddWaypoint("C", {40, 0, 0}, 2.4f);
    Chain({A, B, C});
    AddEntrance("E1", {10, 0, 2.5f}, B, A);
    AddEntrance("E2", {30, 0, 2.5f}, C, B);
    BuildNavigation();
    return AddWalkers(wait, trip);
  }
  // Spawns one walker by hand and sends it straight back, so the pool stays small.
  WaypointNavigator* SpawnAndReturn(NPCTrafficManager* m) {
    WaypointNavigator* nav = m->SpawnNPC();
    if (nav) m->RemoveNPC(nav);
    Step();
    return nav;
  }
  Waypoint *A = nullptr, *B = nullptr, *C = nullptr;
};

TEST_F(Spawning, PositionLiesAcrossThePavementAndVaries) {
  Waypoint* w = AddWaypoint("W", {3, 0, -2}, 2.0f);
  tw::Vec3 right = w->GetTransform().Right();
  int differ = 0;
  for (int i = 0; i < 50; ++i) {
    tw::Vec3 a = w->GetPosition(), b = w->GetPosition();
    for (tw::Vec3 p : {a, b}) {
      tw::Vec3 off = p - tw::Vec3{3, 0, -2};
      EXPECT_LE(std::fabs(tw::Dot(off, right)), 1.0f + 1e-5f);
      EXPECT_LT((off - right * tw::Dot(off, right)).Length(), 1e-4f) << "only across the pavement";
    }
    differ += tw::Distance(a, b) > 1e-4f;
  }
  EXPECT_GE(differ, 48);
}

TEST_F(Spawning, TripLengthIsDrawnFromXUpToButNotY) {
  struct Case {
    tw::Vec2i range;
    int low, high;
  };
  // An empty range (y <= x) gives x.
  for (Case c : {Case{{3, 4}, 3, 3}, Case{{5, 5}, 5, 5}, Case{{7, 2}, 7, 7}, Case{{4, 10}, 4, 9}}) {
    Restart();
    NPCTrafficManager* m = Build(1e6f);
    m->m_TripLengthRange = c.range;
    Step();
    int seenLow = 1000, seenHigh = -1;
    for (int i = 0; i < 60; ++i) {
      WaypointNavigator* nav = SpawnAndReturn(m);
      ASSERT_NE(nav, nullptr);
      seenLow = std::min(seenLow, nav->TripLength());
      seenHigh = std::max(seenHigh, nav->TripLength());
    }
    EXPECT_EQ(seenLow, c.low) << c.range.x << ".." << c.range.y;
    EXPECT_EQ(seenHigh, c.high) << c.range.x << ".." << c.range.y;
  }
}

TEST_F(Spawning, DirectionsComeOutAboutEvenAndWalkersAreReused) {
  NPCTrafficManager* m = Build(1e6f);
  Step();
  tw::Random::Seed(1000);
  int forward = 0;
  for (int i = 0; i < 1000; ++i) {
    WaypointNavigator* nav = SpawnAndReturn(m);
    ASSERT_NE(nav, nullptr);
    forward += nav->TravelForward();
    float speed = nav->Npc()->m_Agent->Speed;
    ASSERT_TRUE(speed >= 1.1f && speed <= 1.6f) << speed;
  }
  EXPECT_NEAR(forward, 500, 50);
  EXPECT_LE(m->PooledCount(), 2) << "walkers come back from the pool";
}

TEST_F(Spawning, ConstantFiveSecondsGivesTwelveOrThirteenAMinute) {
  NPCTrafficManager* m = Build(5);
  Step(int(60 / kDt));
  EXPECT_GE(m->SpawnCount(), 12);
  EXPECT_LE(m->SpawnCount(), 13);
}

TEST_F(Spawning, NoSpawnsWhilePaused) {
  NPCTrafficManager* m = Build(1, {100, 101});
  Step(3);
  long before = m->SpawnCount();
  tw::Time::SetTimeScale(0);
  Step(int(10 / kDt));
  EXPECT_EQ(m->SpawnCount(), before);
  // A wait of 0 or less still waits a frame, and never passes while paused either.
  tw::Time::SetTimeScale(1);
  m->m_DailySpawnRate = tw::AnimationCurve::Constant(0);
  ASSERT_TRUE(StepUntil([&] { return m->SpawnCount() > before; }, 2));
  long start = m->SpawnCount();
  Step(10);
  EXPECT_NEAR(m->SpawnCount() - start, 10, 1);
  tw::Time::SetTimeScale(0);
  long paused = m->SpawnCount();
  Step(30);
  EXPECT_EQ(m->SpawnCount(), paused);
}

TEST_F(Spawning, WaitReadsTheCurveAtTheDayFractionClampedToTheDay) {
  NPCTrafficManager* m = Build(1e6f);
  m->m_DailySpawnRate = tw::AnimationCurve({{0, 8}, {0.5f, 3}, {1, 10}});
  struct Case {
    float fraction, wait;
  };
  for (Case c : {Case{0, 8}, Case{-0.4f, 8}, Case{0.5f, 3}, Case{1, 10}, Case{1.7f, 10},
                 Case{std::numeric_limits<float>::quiet_NaN(), 8}})
    EXPECT_FLOAT_EQ(m->SpawnWait(c.fraction), c.wait) << c.fraction;
}

TEST_F(Spawning, AtTheCapASpawnIsSkippedAndTheLoopGoesOn) {
  NPCTrafficManager* m = Build(1, {100, 101});
  m->m_MaxActiveNPCs = 3;
  Step(int(10 / kDt));
  EXPECT_EQ(m->ActiveNPCs().size(), 3u);
  EXPECT_EQ(m->SpawnCount(), 3);
  m->RemoveNPC(m->ActiveNPCs().front());
  Step(int(1.2f / kDt));
  EXPECT_EQ(m->ActiveNPCs().size(), 3u) << "the next round spawns again";
  EXPECT_EQ(m->SpawnCount(), 4);
}

TEST_F(Spawning, MissingTemplatesEntrancesOrWaypointsAreLoggedAndSkipped) {
  NPCTrafficManager* m = Build(1e6f);
  Step();
  {
    tw::LogCapture log;
    auto templates = m->m_NPCPrefabs;
    m->m_NPCPrefabs.clear();
    EXPECT_EQ(m->SpawnNPC(), nullptr);
    EXPECT_TRUE(log.Contains("no walker templates"));
    m->m_NPCPrefabs = templates;
  }
  {
    // An entrance with a way forward only: the backward draws are skipped with a warning.
    tw::LogCapture log;
    Restart();
    AddGround({20, 0, 0}, {60, 8});
    Waypoint* a = AddWaypoint("A", {0, 0, 0});
    Waypoint* b = AddWaypoint("B", {20, 0, 0});
    Chain({a, b});
    AddEntrance("OneWay", {10, 0, 2.5f}, b, nullptr);
    BuildNavigation();
    NPCTrafficManager* one = AddWalkers(1e6f, {4, 10});
    Step();
    int spawned = 0;
    for (int i = 0; i < 40; ++i) spawned += SpawnAndReturn(one) != nullptr;
    EXPECT_GT(spawned, 5);
    EXPECT_LT(spawned, 35);
    EXPECT_GT(log.CountContaining("entrance OneWay has no previous waypoint"), 5);
  }
  {
    tw::LogCapture log;
    Restart();
    AddGround({0, 0, 0}, {10, 10});
    BuildNavigation();
    NPCTrafficManager* none = AddWalkers(1, {4, 10});
    Step(int(3 / kDt));
    EXPECT_EQ(none->SpawnCount(), 0);
    EXPECT_EQ(log.CountContaining("no building entrances"), 1) << "said once";
  }
}

// A walker that cannot get where it is sent leaves the street with a warning, rather than
// standing there for ever.
TEST_F(Spawning, WalkersThatCannotArriveGoBackToThePool) {
  struct Case {
    const char* what;
    tw::Vec3 goal;
    float speed, seconds;
    const char* warning;
  };
  // A goal far off any walkable ground, one on an island no path reaches, and a walker that
  // cannot move at all.
  for (Case c : {Case{"off the mesh", {0, 0, 200}, 1.5f, 2, "goal is off the walkable area"},
                 Case{"out of reach", {70, 0, 0}, 1.5f, 60, "goal cannot be reached"},
                 Case{"stuck", {40, 0, 0}, 0, 25, "made no headway for 20 s"}}) {
    Restart();
    NPCTrafficManager* m = Build(1e6f, {100, 101});
    AddGround({70, 0, 0}, {6, 6});  // the island
    BuildNavigation();
    Step();
    ASSERT_EQ(m->ActiveNPCs().size(), 1u);
    WaypointNavigator* nav = m->ActiveNPCs().front();
    tw::LogCapture log;
    Waypoint* target = AddWaypoint("Target", c.goal, 0.0f);
    nav->SetupTravel(target, true, 100, c.speed);
    bool gone = StepUntil([&] { return m->ActiveNPCs().empty(); }, c.seconds);
    EXPECT_TRUE(gone) << c.what;
    Step();
    EXPECT_TRUE(tw::ObjectPool::Current()->IsPooled(nav->GetGameObject())) << c.what;
    EXPECT_TRUE(log.Contains(c.warning)) << c.what;
    EXPECT_EQ(log.Count(tw::LogLevel::WARNING), 1) << c.what;
  }
}

}  // namespace
}  // namespace tillwick::test
