// The street of "Main Scene" as shipped: the network and traffic as authored, more walkers at
// midday than before closing, cars that stop short of the player and that the player bumps
// into, and a whole day of walkers that keep out of the store and are never lost.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/console/CommandRegistry.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Time.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreStatus.h"
#include "game/player/PlayerController.h"
#include "game/street/BuildingEnterence.h"
#include "game/street/Car.h"
#include "game/street/CarLane.h"
#include "game/street/CarSpawnListener.h"
#include "game/street/CarTraffic.h"
#include "game/street/NPC.h"
#include "game/street/NPCTrafficManager.h"
#include "game/street/StreetChecks.h"
#include "game/street/Waypoint.h"
#include "game/street/WaypointNavigator.h"
#include "game/street/ZebraCrossing.h"
#include "tests/content/StoreSceneFixture.h"

using namespace tillwick;

namespace {

constexpr float kDayLength = 12 * 3600;  // game-clock seconds from opening to closing

// The building: the shop, the sections to be bought and the storage behind them.
bool InsideTheBuilding(tw::Vec3 p) { return p.x > -8 && p.x < 28 && p.z > 0.2f && p.z < 18; }

class StreetScene : public tw::test::StoreSceneTest {
 protected:
  NPCTrafficManager& Walkers() { return *NPCTrafficManager::Instance(); }
  CarTraffic& Traffic() { return *CarTraffic::Instance(); }
  CarLane* Lane(const std::string& name) { return Object("CarLanes", name + "_Start")->GetComponent<CarLane>(); }
  tw::GameObject* Player() { return PlayerController::Instance()->GetGameObject(); }
  void OpenAt(float fraction) {
    DayCycleManager::Instance()->SetCurrentTime(fraction * kDayLength);
    StoreStatus::Instance()->SetIsOpen(true);
  }
  template <class F>
  bool StepUntil(F&& condition, float seconds) {
    for (int i = 0; i < int(seconds / kDt); ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  long SpawnsOverAMinute() {
    long before = Walkers().SpawnCount();
    Step(int(60 / kDt));
    return Walkers().SpawnCount() - before;
  }
};

TEST_F(StreetScene, NetworkAndTrafficAreWiredAsAuthored) {
  EXPECT_TRUE(CheckWaypointNetwork(GetScene()).empty());
  NPCTrafficManager& m = Walkers();
  EXPECT_GE(m.m_NPCPrefabs.size(), 2u);
  EXPECT_LE(m.m_NPCPrefabs.size(), 4u);
  EXPECT_EQ(m.BuildingEnterences().size(), 6u);
  EXPECT_EQ(m.m_MaxActiveNPCs, 40);
  EXPECT_EQ(m.m_TripLengthRange, (tw::Vec2i{4, 10}));
  EXPECT_EQ(m.m_SpeedRange, (tw::Vec2{1.1f, 1.6f}));
  // Quiet at opening and closing, busy at midday and after work.
  EXPECT_GT(m.SpawnWait(0), 2 * m.SpawnWait(0.35f));
  EXPECT_GT(m.SpawnWait(1), 3 * m.SpawnWait(0.8f));
  EXPECT_LT(m.SpawnWait(0.8f), m.SpawnWait(0.6f));

  EXPECT_EQ(Traffic().m_SpeedRange, (tw::Vec2{7, 11}));
  ASSERT_TRUE(StepUntil([&] { return !m.ActiveNPCs().empty(); }, 2));
  tw::NavMeshAgent* agent = m.ActiveNPCs().front()->Npc()->m_Agent;
  EXPECT_NEAR(agent->StoppingDistance, 0.4f, 1e-6f);
  EXPECT_FALSE(agent->UpdateRotation) << "the walker turns itself";

  // Walkers never take a goal inside the store: every waypoint and door is out in the street.
  for (Waypoint* w : GetScene().FindObjectsOfType<Waypoint>(true))
    EXPECT_FALSE(InsideTheBuilding(w->GetTransform().Position())) << w->GetGameObject()->Name;
  for (BuildingEnterence* e : m.BuildingEnterences())
    EXPECT_FALSE(InsideTheBuilding(e->GetTransform().Position())) << e->GetGameObject()->Name;

  // Two lanes, each over both zebra crossings, which lie where the stripes and the crossing
  // waypoints are.
  ASSERT_EQ(Traffic().Lanes().size(), 2u);
  for (CarLane* lane : Traffic().Lanes()) EXPECT_EQ(lane->Crossings().size(), 2u) << lane->GetGameObject()->Name;
  EXPECT_GT(Lane("LaneA")->DirectionAt(10).x, 0.99f);
  EXPECT_LT(Lane("LaneB")->DirectionAt(10).x, -0.99f);
  for (auto [zebra, stripes, near, far] : {std::tuple{"Zebra_1", "ZebraCrossing_1", "Crossing_1", "Crossing_4"},
                                           std::tuple{"Zebra_2", "ZebraCrossing_2", "Crossing_2", "Crossing_3"}}) {
    auto* z = Object("CarLanes", zebra)->GetComponent<ZebraCrossing>();
    ASSERT_NE(z, nullptr) << zebra;
    EXPECT_TRUE(z->Contains(Object("Street", stripes)->GetTransform().Position(), 0.1f)) << zebra;
    tw::Vec3 middle = tw::Lerp(Object("Waypoints", near)->GetTransform().Position(),
                               Object("Waypoints", far)->GetTransform().Position(), 0.5f);
    EXPECT_TRUE(z->Contains(middle, 0.1f)) << zebra;
  }
}

TEST_F(StreetScene, MiddayMinuteSpawnsAtLeastTwiceTheMinuteBeforeClosing) {
  SettleNavigation();
  // Before opening the clock stands at the day's start: walkers come at the opening rate.
  ASSERT_FALSE(StoreStatus::Instance()->IsOpen());
  Step(int(20 / kDt));
  EXPECT_GE(Walkers().SpawnCount(), 2);
  EXPECT_LE(Walkers().SpawnCount(), 4);
  OpenAt(0.35f);
  Step();
  ASSERT_NEAR(DayCycleManager::Instance()->DayPercentage(), 0.35f, 0.01f);
  long midday = SpawnsOverAMinute();
  DayCycleManager::Instance()->SetCurrentTime(0.9f * kDayLength);
  Step();
  long evening = SpawnsOverAMinute();
  EXPECT_GE(midday, 2 * evening) << midday << " at midday, " << evening << " before closing";
  EXPECT_GT(evening, 0);
}

TEST_F(StreetScene, CarsStopShortOfThePlayerStandingInLaneA) {
  SettleNavigation();
  tw::GameObject* player = Player();
  player->GetTransform().SetPosition({0, -0.15f, -6});
  auto* body = player->GetComponent<tw::CharacterController>();
  CarLane* laneA = Lane("LaneA");
  float along = 0, lateral = 0;
  laneA->Project(player->GetTransform().Position(), along, lateral);
  ASSERT_LT(std::fabs(lateral), 0.1f);
  float closest = 1e9f;
  for (int i = 0; i < int(30 / kDt); ++i) {
    if (i % 60 == 0) Traffic().SpawnCar(laneA);
    Step();
    for (Car* car : laneA->Cars())
      if (car->Distance < along) closest = std::min(closest, along - body->Radius - car->Nose());
  }
  ASSERT_FALSE(laneA->Cars().empty());
  const Car* waiting = laneA->Cars().front();
  EXPECT_EQ(waiting->Speed, 0.0f);
  EXPECT_LT(along - waiting->Nose(), 4.0f) << "waits close behind the player, not far back";
  EXPECT_GE(closest, 1.0f);
  tw::Vec3 p = player->GetTransform().Position();
  EXPECT_LT(tw::Distance({p.x, 0, p.z}, {0, 0, -6}), 0.05f) << "nothing pushed the player";

  // The console's report says what the street holds.
  nlohmann::ordered_json street = tw::CommandRegistry::Get().State()["street"];
  EXPECT_EQ(street["cars"]["LaneA"], laneA->Cars().size());
  EXPECT_EQ(street["cars"]["LaneB"], Lane("LaneB")->Cars().size());
  EXPECT_EQ(street["walkers_active"], Walkers().ActiveNPCs().size());
  EXPECT_EQ(street["walkers_pooled"], Walkers().PooledCount());
  EXPECT_EQ(street["walkers_spawned"], Walkers().SpawnCount());
}

// The player on the far end of a zebra's stripes, out of lane A's way: lane A still waits at the
// line for them.
TEST_F(StreetScene, CarsWaitAtTheLineForThePlayerOnAZebra) {
  SettleNavigation();
  Player()->GetTransform().SetPosition({-14, -0.15f, -11.8f});
  CarLane* laneA = Lane("LaneA");
  Car* car = Traffic().SpawnCar(laneA);
  ASSERT_NE(car, nullptr);
  Step(int(8 / kDt));
  const CarLane::CrossingSpan& zebra = laneA->Crossings().front();
  EXPECT_EQ(car->Speed, 0.0f);
  EXPECT_NEAR(car->Nose(), zebra.Enter - Traffic().m_StopLineGap, 0.3f);
  Player()->GetTransform().SetPosition({-14, 0, -14});  // off onto the far pavement
  EXPECT_TRUE(StepUntil([&] { return car->Tail() > zebra.Exit; }, 5));
}

TEST_F(StreetScene, PlayerWalkingIntoACarsSideStopsAtIt) {
  SettleNavigation();
  CarLane* laneA = Lane("LaneA");
  Car* car = Traffic().SpawnCar(laneA);
  ASSERT_NE(car, nullptr);
  car->CruiseSpeed = 0;
  car->Speed = 0;
  float along = 0, lateral = 0;
  laneA->Project({0, 0, -6}, along, lateral);
  car->Distance = along;  // x = 0, in front of the shop
  Step();
  ASSERT_NEAR(car->GetTransform().Position().x, 0, 0.01f);
  tw::GameObject* player = Player();
  player->GetTransform().SetPositionAndRotation({0, 0, -3}, tw::Quat::Euler(0, 180, 0));
  Step();
  tw::Input::Current()->QueueAxis("Vertical", 1);
  Step(int(3 / kDt));
  tw::Input::Current()->QueueAxis("Vertical", 0);
  float radius = player->GetComponent<tw::CharacterController>()->Radius;
  float side = -6 + car->m_Width / 2;
  float z = player->GetTransform().Position().z;
  EXPECT_LT(z, side + radius + 0.15f) << "walked up to the car";
  EXPECT_GT(z, side + radius - 0.1f) << "and no further";
}

// A car's collider only matters where the player can bump into it: a car far from the player
// holds none, takes one on the frame the player comes near, and gives it back once away.
TEST_F(StreetScene, ACarHoldsItsColliderOnlyNearThePlayer) {
  SettleNavigation();
  Car* car = Traffic().SpawnCar(Lane("LaneB"));  // starting at x 65, far from the shop
  ASSERT_NE(car, nullptr);
  auto* listener = car->GetComponent<CarSpawnListener>();
  Step(10);
  EXPECT_EQ(listener->Collider(), nullptr);

  tw::GameObject* player = Player();
  player->GetTransform().SetPosition(car->GetTransform().Position() + tw::Vec3{0, 0, 3.5f});
  Step();
  tw::Collider* collider = listener->Collider();
  ASSERT_NE(collider, nullptr);
  for (int i = 0; i < 5; ++i) {
    EXPECT_LT(tw::Distance(collider->GetTransform().Position(), car->GetTransform().Position()), 1e-4f);
    EXPECT_GT(tw::Dot(collider->GetTransform().Forward(), car->GetTransform().Forward()), 0.9999f);
    player->GetTransform().SetPosition(car->GetTransform().Position() + tw::Vec3{0, 0, 3.5f});
    Step();
  }
  player->GetTransform().SetPosition({0, 0, -2.6f});
  Step();
  EXPECT_EQ(listener->Collider(), nullptr);
  EXPECT_TRUE(tw::ObjectPool::Current()->IsPooled(collider->GetGameObject()));
}

// A whole (short) day: walkers come and go, none sets foot in the store, each is walking or back
// in the pool, none gives up, and cars give way to them at the crossings.
TEST_F(StreetScene, ADayOfWalkersKeepsOutOfTheStoreAndLosesNone) {
  SettleNavigation();
  tw::LogCapture log;
  DayCycleManager::Instance()->SetDayLength(3, 12, 8);
  OpenAt(0);
  std::set<WaypointNavigator*> seen;
  int inside = 0, lost = 0, carWaits = 0;
  size_t most = 0;
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  for (int i = 0; i < int(200 / kDt) && !DayCycleManager::Instance()->EndOfDay(); ++i) {
    Step();
    for (WaypointNavigator* nav : Walkers().ActiveNPCs()) {
      seen.insert(nav);
      inside += InsideTheBuilding(nav->GetTransform().Position());
    }
    most = std::max(most, Walkers().ActiveNPCs().size());
    if (i % 30 == 0)
      for (WaypointNavigator* nav : seen) {
        bool walking = Walkers().IsActive(nav) && nav->Npc()->Walking();
        lost += !walking && !pool->IsPooled(nav->GetGameObject());
      }
    for (CarLane* lane : Traffic().Lanes())
      for (Car* car : lane->Cars())
        for (const CarLane::CrossingSpan& span : lane->Crossings())
          carWaits += car->Speed == 0 && span.Crossing->Occupied() && car->Nose() < span.Enter &&
                      car->Nose() > span.Enter - 3;
  }
  EXPECT_TRUE(DayCycleManager::Instance()->EndOfDay());
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_GT(Walkers().SpawnCount(), 40);
  EXPECT_GT(Walkers().SpawnCount() - long(Walkers().ActiveNPCs().size()), 10) << "many went back inside";
  EXPECT_LE(most, 40u);
  EXPECT_GT(carWaits, 0) << "cars waited at a crossing for someone";
  EXPECT_EQ(log.CountContaining("leaves the street"), 0);
  EXPECT_EQ(log.Count(tw::LogLevel::ERROR), 0);

  // The day's end keeps the street as it is.
  Step(3);  // the clock shows closing time
  std::vector<WaypointNavigator*> walking = Walkers().ActiveNPCs();
  ASSERT_FALSE(walking.empty());
  DayCycleManager::Instance()->FinishTheDay();
  EXPECT_EQ(tw::Time::TimeScale(), 0.0f);
  EXPECT_EQ(Walkers().ActiveNPCs(), walking);
  for (WaypointNavigator* nav : walking) EXPECT_TRUE(nav->Npc()->Walking());
}

}  // namespace
