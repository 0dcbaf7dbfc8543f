/*
 * Builds a small street scene in code for tests, and steps it by a fixed frame time. Registration
 * and prefab loading happen once per process, while the engine, the scene and the random seed are
 * renewed for each test. Waypoints and entrances hang under one shared network object, which the
 * walkers' manager later takes as its root, so they are placed before it. Traffic is built in an
 * open batch: add the traffic, then its lanes and crossings, then wake it.
 */
#include "tests/game/street/StreetFixture.h"

#include "engine/content/ContentLibrary.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Colliders.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/setup/EngineSetup.h"
#include "game/Game.h"
#include "game/street/BuildingEnterence.h"
#include "game/street/CarColliderManager.h"
#include "game/street/CarLane.h"
#include "game/street/CarTraffic.h"
#include "game/street/NPCTrafficManager.h"
#include "game/street/Waypoint.h"
#include "game/street/ZebraCrossing.h"

namespace tillwick::test {

void StreetFixture::SetUpTestSuite() {
  // GoogleTest calls this for each suite built on the fixture, so the flag keeps the registrations
  // from running twice in one process. It is set before loading, so a failed load is not retried
  // by a later suite.
  static bool once = false;
  if (once) return;
  once = true;
  tw::RegisterAllEngineComponents();
  RegisterGame();
  auto& content = tw::ContentLibrary::Get();
  content.SetRoot(TW_CONTENT_DIR);
  std::string error;
  ASSERT_TRUE(content.LoadPrefabs(error)) << error;
}

void StreetFixture::SetUp() {
  m_Engine = std::make_unique<tw::Engine>();
  tw::InstallSystems(*m_Engine);
  // The same seed before each test makes random choices repeatable from run to run, whatever ran
  // earlier.
  tw::Random::Seed(35);
  m_Network = GetScene().CreateObject("Network");
}

void StreetFixture::TearDown() {
  m_Engine.reset();
  // The time scale is static and outlives the engine, so a test that paused the game would
  // otherwise leave the next one frozen.
  tw::Time::SetTimeScale(1);
}

tw::GameObject* StreetFixture::AddGround(tw::Vec3 center, tw::Vec2 size) {
  tw::GameObject* g = GetScene().CreateObject("Ground");
  g->Layer = tw::Layers::NameToLayer("Ground");
  // Lowered by half the 0.2 thickness so the top face lies at center.y: with center.y 0 the slab
  // spans -0.2 to 0.
  g->GetTransform().SetPosition(center - tw::Vec3{0, 0.1f, 0});
  auto* surface = g->AddComponent<tw::NavMeshSurface>();
  surface->Size = {size.x, 0.2f, size.y};
  auto* box = g->AddComponent<tw::BoxCollider>();
  box->Size = surface->Size;
  return g;
}

Waypoint* StreetFixture::AddWaypoint(const std::string& name, tw::Vec3 position, float width) {
  tw::GameObject* o = GetScene().CreateObject(name, &m_Network->GetTransform());
  o->GetTransform().SetPositionAndRotation(position, tw::Quat::Euler(0, 90, 0));
  auto* w = o->AddComponent<Waypoint>();
  w->m_Width = width;
  return w;
}

void StreetFixture::Chain(const std::vector<Waypoint*>& w) {
  // Writing i + 1 < size instead of i < size - 1 keeps an empty list from wrapping the unsigned
  // count. The first waypoint's previous link and the last one's next link are left untouched.
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    w[i]->m_NextWaypoint = w[i + 1];
    w[i + 1]->m_PreviousWaypoint = w[i];
  }
}

BuildingEnterence* StreetFixture::AddEntrance(const std::string& name, tw::Vec3 position, Waypoint* next,
                                              Waypoint* previous) {
  tw::GameObject* o = GetScene().CreateObject(name, &m_Network->GetTransform());
  o->GetTransform().SetPosition(position);
  auto* e = o->AddComponent<BuildingEnterence>();
  e->m_NextWaypoint = next;
  e->m_PreviousWaypoint = previous;
  // The waypoints get links back to the door, so walkers can be led in as well as out. Either
  // neighbour may be null; a second entrance on the same side of a waypoint replaces the first
  // one's link.
  if (previous) previous->m_NextBuildingEnterence = e;
  if (next) next->m_PreviousBuildingEnterence = e;
  return e;
}

BuildingEnterence* StreetFixture::AddSpawnDoor(tw::Vec3 position, Waypoint* waypoint) {
  tw::GameObject* o = GetScene().CreateObject("SpawnDoor", &m_Network->GetTransform());
  o->GetTransform().SetPosition(position);
  auto* e = o->AddComponent<BuildingEnterence>();
  e->m_NextWaypoint = e->m_PreviousWaypoint = waypoint;
  return e;
}

NPCTrafficManager* StreetFixture::AddWalkers(float spawnSeconds, tw::Vec2i tripRange) {
  // The batch holds back the manager's waking until its fields are filled in; without it, it would
  // wake with no prefabs or root.
  GetScene().BeginBatch();
  tw::GameObject* o = GetScene().CreateObject("Walkers");
  auto* m = o->AddComponent<NPCTrafficManager>();
  m->m_NPCPrefabs = {"Pedestrian"};
  m->m_BuildingEnterencesRoot = &m_Network->GetTransform();
  m->m_DailySpawnRate = tw::AnimationCurve::Constant(spawnSeconds);
  m->m_TripLengthRange = tripRange;
  GetScene().EndBatch();
  return m;
}

void StreetFixture::BuildNavigation() {
  ASSERT_TRUE(tw::NavigationWorld::Current()->BuildFromScene(GetScene()));
}

CarColliderManager* StreetFixture::AddCarColliders() {
  tw::GameObject* o = GetScene().CreateObject("CarColliders");
  auto* m = o->AddComponent<CarColliderManager>();
  m->m_CarColliderPrefab = "CarCollider";
  return m;
}

CarTraffic* StreetFixture::AddTraffic(float spawnSeconds) {
  // This batch stays open on return, so that lanes and crossings can be added before the traffic
  // wakes. WakeTraffic closes it and must follow each call.
  GetScene().BeginBatch();
  m_TrafficObject = GetScene().CreateObject("Traffic");
  auto* t = m_TrafficObject->AddComponent<CarTraffic>();
  t->m_CarPrefabs = {"CarSedan"};
  t->m_Paints = {tw::Color{0.2f, 0.4f, 0.6f}};
  // A nearly closed range gives cars practically one speed, so a test can predict where they will
  // be.
  t->m_SpeedRange = {9, 9.001f};
  t->m_SpawnRate = tw::AnimationCurve::Constant(spawnSeconds);
  return t;
}

CarLane* StreetFixture::AddLane(CarTraffic* traffic, tw::Vec3 start, tw::Vec3 end) {
  tw::GameObject* s = GetScene().CreateObject("Lane_Start", &traffic->GetTransform());
  tw::GameObject* e = GetScene().CreateObject("Lane_End", &traffic->GetTransform());
  // Both ends face along the lane: from x -10 to x 10 the difference is (20, 0, 0), so they look
  // toward +x. Start and end must differ, or there is no direction to take.
  tw::Quat facing = tw::Quat::LookRotation(end - start);
  s->GetTransform().SetPositionAndRotation(start, facing);
  e->GetTransform().SetPositionAndRotation(end, facing);
  auto* lane = s->AddComponent<CarLane>();
  lane->m_End = &e->GetTransform();
  return lane;
}

ZebraCrossing* StreetFixture::AddCrossing(CarTraffic* traffic, tw::Vec3 center, tw::Vec2 size) {
  tw::GameObject* o = GetScene().CreateObject("Zebra", &traffic->GetTransform());
  o->GetTransform().SetPosition(center);
  auto* z = o->AddComponent<ZebraCrossing>();
  z->m_Size = size;
  return z;
}

void StreetFixture::WakeTraffic() { GetScene().EndBatch(); }

void StreetFixture::Step(int frames) {
  // At 1/30 s a frame, 30 frames make one simulated second, however long they take to run.
  for (int i = 0; i < frames; ++i) m_Engine->Step(kDt);
}

}  // namespace tillwick::test
