#pragma once
// A small street built in code: flat walkable ground, waypoints and entrances placed and linked
// by the test, the walker templates and cars of the shipped content, and a fixed frame time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/GameObject.h"

namespace tillwick {
class BuildingEnterence;
class CarColliderManager;
class CarLane;
class CarTraffic;
class NPCTrafficManager;
class Waypoint;
class WaypointNavigator;
class ZebraCrossing;
}  // namespace tillwick

namespace tillwick::test {

class StreetFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 30.0f;

  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A fresh engine and scene, for tables of cases within one test.
  void Restart() {
    TearDown();
    SetUp();
  }
  tw::Scene& GetScene() { return m_Engine->GetScene(); }
  // Walkable ground (a navigation surface with a collider on the "Ground" layer), top at y 0.
  tw::GameObject* AddGround(tw::Vec3 center, tw::Vec2 size);
  // A waypoint facing +x (its right-hand side is -z), so the pavement runs along x.
  Waypoint* AddWaypoint(const std::string& name, tw::Vec3 position, float width = 1.0f);
  // Links the list forward (each one's next is the one after it).
  static void Chain(const std::vector<Waypoint*>& waypoints);
  BuildingEnterence* AddEntrance(const std::string& name, tw::Vec3 position, Waypoint* next, Waypoint* previous);
  // An entrance walkers only come out of: it leads to `waypoint` both ways, but no waypoint
  // leads back to it.
  BuildingEnterence* AddSpawnDoor(tw::Vec3 position, Waypoint* waypoint);
  // The walkers' manager with the entrances built so far, a constant spawn wait, and the
  // shipped walker template. It wakes at once and spawns its first walker on the next frame.
  NPCTrafficManager* AddWalkers(float spawnSeconds, tw::Vec2i tripRange);
  // Navigation from the ground built so far.
  void BuildNavigation();

  // Cars: the collider manager, and a traffic object holding lanes and crossings.
  CarColliderManager* AddCarColliders();
  CarTraffic* AddTraffic(float spawnSeconds);
  CarLane* AddLane(CarTraffic* traffic, tw::Vec3 start, tw::Vec3 end);
  ZebraCrossing* AddCrossing(CarTraffic* traffic, tw::Vec3 center, tw::Vec2 size);
  // Wakes the traffic once its lanes and crossings are in.
  void WakeTraffic();

  void Step(int frames = 1);
  template <class F>
  bool StepUntil(F&& condition, float maxSeconds) {
    for (int i = 0; i < int(maxSeconds / kDt); ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  std::unique_ptr<tw::Engine> m_Engine;
  tw::GameObject* m_Network = nullptr;
  tw::GameObject* m_TrafficObject = nullptr;
};

}  // namespace tillwick::test
