// Walkers on a small network: when they look for an entrance, turning round at route ends,
// crossings with and without a way on, and going back to the pool at the door.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Routine.h"
#include "game/street/BuildingEnterence.h"
#include "game/street/NPC.h"
#include "game/street/NPCTrafficManager.h"
#include "game/street/Waypoint.h"
#include "game/street/WaypointNavigator.h"
#include "tests/game/street/StreetFixture.h"

namespace tillwick::test {
namespace {

constexpr float kNever = 1e6f;  // a spawn wait that never ends: one walker, spawned at start

class Routes : public StreetFixture {
 protected:
  // Six waypoints 6 m apart along x, the pavement 4 m wide.
  void BuildStreet() {
    W.clear();
    AddGround({15, 0, 0}, {50, 8});
    for (int i = 1; i <= 6; ++i) W.push_back(AddWaypoint("W" + std::to_string(i), {float(i - 1) * 6, 0, 0}, 1.0f));
    Chain(W);
  }
  // The walker the manager spawned at start-up, sent off by the test.
  WaypointNavigator* Walker(NPCTrafficManager* m) {
    Step();
    EXPECT_EQ(m->ActiveNPCs().size(), 1u);
    return m->ActiveNPCs().empty() ? nullptr : m->ActiveNPCs().front();
  }
  // The waypoints the walker heads for, in order, until it goes or `seconds` pass.
  std::vector<std::string> Follow(NPCTrafficManager* m, WaypointNavigator* nav, float seconds, size_t visits = 100) {
    std::vector<std::string> seen;
    Waypoint* last = nullptr;
    StepUntil(
        [&] {
          if (!m->IsActive(nav)) return true;
          if (nav->CurrentWaypoint() != last && !nav->Finishing()) {
            last = nav->CurrentWaypoint();
            seen.push_back(last->GetGameObject()->Name);
          }
          return seen.size() >= visits;
        },
        seconds);
    return seen;
  }
  std::vector<Waypoint*> W;
};

using Names = std::vector<std::string>;

// The trip is three waypoints: from the fourth arrival on the walker takes the first entrance in
// its direction; without one there it looks again at the next waypoint.
TEST_F(Routes, LooksForAnEntranceFromTheFourthArrivalOn) {
  struct Case {
    std::vector<int> entranceAfter;  // entrances between W_k and W_k+1
    Names route;
    std::string door;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 4}, {"W1", "W2", "W3", "W4"}, "E4"},
      {{1, 2, 3, 5}, {"W1", "W2", "W3", "W4", "W5"}, "E5"},
  };
  for (const Case& c : cases) {
    Restart();
    BuildStreet();
    std::vector<BuildingEnterence*> doors;
    for (int k : c.entranceAfter)
      doors.push_back(AddEntrance("E" + std::to_string(k), {float(k - 1) * 6 + 3, 0, 2.5f}, W[size_t(k)], W[size_t(k - 1)]));
    BuildNavigation();
    NPCTrafficManager* m = AddWalkers(kNever, {3, 4});
    WaypointNavigator* nav = Walker(m);
    ASSERT_NE(nav, nullptr);
    nav->SetupTravel(W[0], true, 3, 1.5f);
    EXPECT_EQ(Follow(m, nav, 60), c.route);
    EXPECT_TRUE(nav->Finishing());
    EXPECT_FALSE(m->IsActive(nav)) << "left by " << c.door;
    EXPECT_TRUE(m->ActiveNPCs().empty());
    Step();
    tw::GameObject* body = nav->GetGameObject();
    EXPECT_TRUE(tw::ObjectPool::Current()->IsPooled(body));
    EXPECT_EQ(m->PooledCount(), 1);
    EXPECT_EQ(tw::RoutineScheduler::Get().CountOwnedBy(nav->Npc()), 0) << "its walk stopped with it";
    tw::Vec3 door = GetScene().Find(c.door)->GetTransform().Position();
    EXPECT_LT(tw::Distance(body->GetTransform().Position(), door), 1.0f) << "went in at " << c.door;
  }
}

TEST_F(Routes, TurnsRoundAtARouteEndWithoutAnEntrance) {
  BuildStreet();
  AddSpawnDoor({24, 0, 2.5f}, W[4]);
  BuildNavigation();
  NPCTrafficManager* m = AddWalkers(kNever, {100, 101});
  WaypointNavigator* nav = Walker(m);
  ASSERT_NE(nav, nullptr);
  nav->SetupTravel(W[4], true, 100, 1.6f);
  EXPECT_EQ(Follow(m, nav, 40, 5), (Names{"W5", "W6", "W5", "W4", "W3"}));
  EXPECT_FALSE(nav->TravelForward());
}

// W1 W2 C: the crossing's only exit is W2, so a walker coming from W2 goes back the way it came.
TEST_F(Routes, CrossingWithNoOtherExitSendsTheWalkerBack) {
  AddGround({6, 0, 0}, {24, 8});
  Waypoint* w1 = AddWaypoint("W1", {0, 0, 0});
  Waypoint* w2 = AddWaypoint("W2", {6, 0, 0});
  Waypoint* c = AddWaypoint("C", {12, 0, 0});
  Waypoint* w3 = AddWaypoint("W3", {15, 0, 0});
  Chain({w1, w2, c, w3});
  c->m_IsIntersection = true;
  c->m_IntersectionExits = {w2};
  AddSpawnDoor({0, 0, 2.5f}, w1);
  BuildNavigation();
  NPCTrafficManager* m = AddWalkers(kNever, {100, 101});
  WaypointNavigator* nav = Walker(m);
  ASSERT_NE(nav, nullptr);
  nav->SetupTravel(w1, true, 100, 1.6f);
  EXPECT_EQ(Follow(m, nav, 40, 4), (Names{"W1", "W2", "W1", "W2"}));
}

// Leaving a crossing, the walker walks away from it: forward unless forward leads back onto a
// crossing.
TEST_F(Routes, CrossingExitSetsTheDirectionAwayFromTheCrossing) {
  struct Case {
    bool exitLeadsToCrossing;
    bool forward;
  };
  for (Case k : {Case{false, true}, Case{true, false}}) {
    Restart();
    AddGround({6, 0, 6}, {30, 30});
    Waypoint* w1 = AddWaypoint("W1", {0, 0, 0});
    Waypoint* w2 = AddWaypoint("W2", {6, 0, 0});
    Waypoint* c = AddWaypoint("C", {9, 0, 0});
    Waypoint* x = AddWaypoint("X", {9, 0, 9});
    Waypoint* after = AddWaypoint(k.exitLeadsToCrossing ? "C2" : "Y", {15, 0, 9});
    after->m_IsIntersection = k.exitLeadsToCrossing;
    Chain({w1, w2, c});
    Chain({x, after});
    c->m_IsIntersection = true;
    c->m_IntersectionExits = {w2, x};
    AddSpawnDoor({6, 0, 2.5f}, w2);
    BuildNavigation();
    NPCTrafficManager* m = AddWalkers(kNever, {100, 101});
    WaypointNavigator* nav = Walker(m);
    ASSERT_NE(nav, nullptr);
    nav->SetupTravel(w2, true, 100, 1.5f);
    nav->ReachedWaypoint();
    EXPECT_EQ(nav->CurrentWaypoint(), x);
    EXPECT_EQ(nav->TravelForward(), k.forward) << "exit leads to a crossing: " << k.exitLeadsToCrossing;
    EXPECT_EQ(nav->CurrentTripLength(), 1);
  }
}

// The walker turns itself toward where it walks, and its walk cycle follows its speed.
TEST_F(Routes, WalkerFacesItsWayAndAnimatesBySpeed) {
  BuildStreet();
  AddSpawnDoor({0, 0, 2.5f}, W[0]);
  BuildNavigation();
  NPCTrafficManager* m = AddWalkers(kNever, {100, 101});
  WaypointNavigator* nav = Walker(m);
  ASSERT_NE(nav, nullptr);
  nav->GetTransform().SetRotation(tw::Quat::Euler(0, -90, 0));  // facing back along -x
  nav->SetupTravel(W[5], true, 100, 1.5f);
  Step(60);
  tw::NavMeshAgent* agent = nav->Npc()->m_Agent;
  EXPECT_FALSE(agent->UpdateRotation);
  EXPECT_GT(tw::Dot(nav->GetTransform().Forward(), tw::Vec3{1, 0, 0}), 0.95f);
  EXPECT_NEAR(nav->Npc()->m_Animator->GetFloat("Speed"), agent->Velocity().Length(), 1e-4f);
  EXPECT_GT(agent->Velocity().Length(), 1.0f);
}

}  // namespace
}  // namespace tillwick::test
