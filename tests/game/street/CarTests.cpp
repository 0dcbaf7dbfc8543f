// Cars on a lane built in code: the collider each car carries, giving way at a zebra crossing
// while a walker is on it, and keeping the gap to the car ahead.
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Pool.h"
#include "game/street/Car.h"
#include "game/street/CarColliderManager.h"
#include "game/street/CarLane.h"
#include "game/street/CarSpawnListener.h"
#include "game/street/CarTraffic.h"
#include "game/street/NPCTrafficManager.h"
#include "game/street/Waypoint.h"
#include "game/street/WaypointNavigator.h"
#include "game/street/ZebraCrossing.h"
#include "tests/game/street/StreetFixture.h"

namespace tillwick::test {
namespace {

constexpr float kNever = 1e6f;

class Cars : public StreetFixture {
 protected:
  // A lane along +x from x -10 to x 90 at z 0, and its crossing's stripes at x 30.
  void Build() {
    AddGround({40, 0, 0}, {110, 12});
    AddCarColliders();
    Traffic = AddTraffic(kNever);
    Lane = AddLane(Traffic, {-10, 0, 0}, {90, 0, 0});
    Zebra = AddCrossing(Traffic, {30, 0, 0}, {3, 8});
    WakeTraffic();
  }
  CarTraffic* Traffic = nullptr;
  CarLane* Lane = nullptr;
  ZebraCrossing* Zebra = nullptr;
};

TEST_F(Cars, ListenerCarriesAColliderThePlayerHitsAndRaysIgnore) {
  Build();
  Step();  // the lane spawner drives its first car in after a random part of a wait
  Car* car = Traffic->SpawnCar(Lane);
  ASSERT_NE(car, nullptr);
  auto* listener = car->GetComponent<CarSpawnListener>();
  ASSERT_NE(listener, nullptr);
  tw::Collider* collider = listener->Collider();
  ASSERT_NE(collider, nullptr) << "taken when the car came out";
  EXPECT_EQ(collider->GetTransform().Parent(), &CarColliderManager::Instance()->GetTransform());
  EXPECT_FALSE(collider->IsTrigger);
  for (int i = 0; i < 45; ++i) {
    Step();
    tw::Transform& c = collider->GetTransform();
    EXPECT_LT(tw::Distance(c.Position(), car->GetTransform().Position()), 1e-4f) << "frame " << i;
    EXPECT_GT(tw::Dot(c.Forward(), car->GetTransform().Forward()), 0.9999f) << "frame " << i;
  }
  EXPECT_GT(car->Distance, 10.0f) << "it drove";

  // Interaction rays and the ground probe leave the car's layer out; its own layer finds it.
  tw::PhysicsWorld* physics = tw::PhysicsWorld::Current();
  tw::Vec3 above = car->GetTransform().Position() + tw::Vec3{0, 5, 0};
  tw::RaycastHit hit;
  EXPECT_FALSE(physics->Raycast(above, {0, -1, 0}, 4.5f, tw::Layers::Mask({"Default", "Interactable"}), true, hit));
  ASSERT_TRUE(physics->Raycast(above, {0, -1, 0}, 4.5f, tw::Layers::Mask({"Car"}), false, hit));
  EXPECT_EQ(hit.Collider, collider);
  EXPECT_NEAR(hit.Point.y, 1.37f, 0.05f) << "as tall as the saloon";

  // Gone back to the pool, the car hands its collider back.
  tw::ObjectPool::Current()->Return(car->GetGameObject());
  Lane->Forget(car);
  EXPECT_EQ(listener->Collider(), nullptr);
  EXPECT_TRUE(tw::ObjectPool::Current()->IsPooled(collider->GetGameObject()));
  Car* next = Traffic->SpawnCar(Lane);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetComponent<CarSpawnListener>()->Collider(), collider) << "the pooled collider comes back";
}

TEST_F(Cars, CarsLeaveAtTheEndAndTheirCollidersGoBack) {
  Build();
  Step();
  Car* car = Traffic->SpawnCar(Lane);
  ASSERT_NE(car, nullptr);
  tw::Collider* collider = car->GetComponent<CarSpawnListener>()->Collider();
  ASSERT_TRUE(StepUntil([&] { return Traffic->CarCount() == 0; }, 20));
  Step();
  EXPECT_TRUE(tw::ObjectPool::Current()->IsPooled(car->GetGameObject()));
  EXPECT_TRUE(tw::ObjectPool::Current()->IsPooled(collider->GetGameObject()));
  // Without the manager a leaving car simply keeps nothing.
  Car* again = Traffic->SpawnCar(Lane);
  ASSERT_NE(again, nullptr);
  GetScene().DestroyImmediate(CarColliderManager::Instance()->GetGameObject());
  again->GetGameObject()->SetActive(false);
  EXPECT_EQ(again->GetComponent<CarSpawnListener>()->Collider(), nullptr);
}

// A walker paces on the stripes beside the lane: the car waits short of them, the car behind it
// keeps its gap, and both go on once the walker has gone.
TEST_F(Cars, WaitAtACrossingWhileAWalkerIsOnItAndGoOnWhenClear) {
  Build();
  Waypoint* p = AddWaypoint("P", {30, 0, 2.5f}, 0.2f);
  Waypoint* q = AddWaypoint("Q", {30, 0, 3.3f}, 0.2f);
  Chain({p, q});
  AddEntrance("Door", {30, 0, 3}, q, p);
  BuildNavigation();
  NPCTrafficManager* walkers = AddWalkers(kNever, {1000, 1001});
  Step();
  ASSERT_EQ(walkers->ActiveNPCs().size(), 1u);
  WaypointNavigator* walker = walkers->ActiveNPCs().front();
  walker->GetTransform().SetPosition({30, 0, 2.8f});
  walker->SetupTravel(p, true, 1000, 1.2f);
  Step(3);
  ASSERT_TRUE(Zebra->Occupied());

  Car* first = Traffic->SpawnCar(Lane);
  ASSERT_NE(first, nullptr);
  const float line = Lane->Crossings().at(0).Enter - Traffic->m_StopLineGap;
  EXPECT_NEAR(Lane->Crossings().at(0).Enter, 38.5f, 0.15f);
  Car* second = nullptr;
  float furthest = 0;
  for (int i = 0; i < int(12 / kDt); ++i) {
    Step();
    if (!second) second = Traffic->SpawnCar(Lane);
    furthest = std::max(furthest, first->Nose());
  }
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Speed, 0.0f);
  EXPECT_LE(furthest, line + 0.01f) << "never onto the stripes";
  EXPECT_GT(first->Nose(), line - 0.3f) << "waits at the line, not far back";
  EXPECT_TRUE(first->Braking()) << "brake lights on while waiting";
  EXPECT_EQ(second->Speed, 0.0f);
  EXPECT_NEAR(first->Tail() - second->Nose(), Traffic->m_Gap, 0.3f);

  walkers->RemoveNPC(walker);
  ASSERT_TRUE(StepUntil([&] { return first->Tail() > Lane->Crossings().at(0).Exit; }, 6)) << "goes on once clear";
  EXPECT_FALSE(Zebra->Occupied());
  EXPECT_GT(second->Speed, 1.0f);
}

// Someone walking past the crossing along the pavement does not stop the cars; someone turning
// onto it does.
TEST_F(Cars, OnlyPeopleOnOrSteppingOntoTheStripesClaimTheCrossing) {
  Build();
  struct Case {
    const char* what;
    tw::Vec3 at, velocity;
    bool claims;
  };
  const Case cases[] = {
      {"on the stripes", {30.5f, 0, 1}, {0, 0, 0}, true},
      {"stepping off the kerb onto them", {30, 0, 5}, {0, 0, -1.3f}, true},
      {"walking past along the pavement", {28, 0, 5}, {1.3f, 0, 0}, false},
      {"walking away from them", {30, 0, 5}, {0, 0, 1.3f}, false},
      {"standing on the pavement beside them", {30, 0, 5}, {0, 0, 0}, false},
      {"far down the pavement, heading across", {40, 0, 5}, {0, 0, -1.3f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Zebra->Claims({c.at, c.velocity, 0.3f}), c.claims) << c.what;
}

}  // namespace
}  // namespace tillwick::test
