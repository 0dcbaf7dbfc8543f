/*
 * Runs the street's cars from spawn to return. Awake collects the lanes and crossings, then Start
 * launches one spawning routine per lane, which takes cars from the pool at intervals read from a
 * curve over the day. Update gathers walkers and the player into one list, refreshes the crossings
 * from it, lets the lanes drive by it, and returns cars that have passed the end.
 */
#include "game/street/CarTraffic.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldReader.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/days/DayCycleManager.h"
#include "game/player/PlayerController.h"
#include "game/street/Car.h"
#include "game/street/CarLane.h"
#include "game/street/NPC.h"
#include "game/street/NPCTrafficManager.h"
#include "game/street/StreetChecks.h"
#include "game/street/WaypointNavigator.h"
#include "game/street/ZebraCrossing.h"

namespace tillwick {

// Until content supplies a curve, a lane waits 6 seconds between tries, and its first try comes
// after 0 to 6 seconds.
CarTraffic::CarTraffic() : m_SpawnRate(tw::AnimationCurve::Constant(6)) {}

void CarTraffic::Configure(tw::FieldReader& f) {
  f.Read("m_CarPrefabs", m_CarPrefabs);
  if (const nlohmann::json* paints = f.Raw("m_Paints")) {
    if (!paints->is_array()) f.Fail("m_Paints", "must be a list of colours");
    m_Paints.clear();
    for (const auto& p : *paints) {
      tw::Color c;
      if (!p.is_string() || !tw::Color::FromHex(p.get<std::string>(), c)) f.Fail("m_Paints", "must hold \"#RRGGBB\" colours");
      m_Paints.push_back(c);
    }
  }
  f.Read("m_SpeedRange", m_SpeedRange);
  ReadSpawnCurve(f, "m_SpawnRate", m_SpawnRate);
  f.Read("m_MaxCarsPerLane", m_MaxCarsPerLane);
  f.Read("m_Gap", m_Gap);
  f.Read("m_Headway", m_Headway);
  f.Read("m_Acceleration", m_Acceleration);
  f.Read("m_Braking", m_Braking);
  f.Read("m_EmergencyBraking", m_EmergencyBraking);
  f.Read("m_StopLineGap", m_StopLineGap);
  f.Read("m_PersonGap", m_PersonGap);
  f.Read("m_LaneMargin", m_LaneMargin);
  CheckRange(f, "m_SpeedRange", m_SpeedRange.x, m_SpeedRange.y);
  if (!(m_SpeedRange.x > 0)) f.Fail("m_SpeedRange", "must start above 0");
  if (!(m_Acceleration > 0)) f.Fail("m_Acceleration", "must be above 0");
  // The lanes divide by this for stopping distance, speed squared over twice the braking: at 11
  // m/s and 4.5 that is 121 / 9, about 13.4 metres.
  if (!(m_Braking > 0)) f.Fail("m_Braking", "must be above 0");
  if (m_EmergencyBraking < m_Braking) f.Fail("m_EmergencyBraking", "must be at least m_Braking");
  if (!(m_Gap >= 0) || !(m_Headway >= 0) || !(m_StopLineGap >= 0) || !(m_PersonGap >= 0) || !(m_LaneMargin >= 0))
    f.Fail("m_Gap", "gaps and margins must be 0 or more");
  if (m_MaxCarsPerLane < 1) f.Fail("m_MaxCarsPerLane", "must be at least 1");
  for (const std::string& name : m_CarPrefabs)
    if (!tw::ContentLibrary::Get().HasPrefab(name)) f.Fail("m_CarPrefabs", "names an unknown prefab \"" + name + "\"");
}

void CarTraffic::Awake() {
  m_Lanes = GetGameObject()->GetComponentsInChildren<CarLane>(true);
  m_Crossings = GetGameObject()->GetComponentsInChildren<ZebraCrossing>(true);
  for (CarLane* lane : m_Lanes) {
    // FindCrossings steps along the lane's sampled points, so the shape has to be built first,
    // whether or not the lane's own Awake has run.
    lane->Rebuild();
    lane->FindCrossings(m_Crossings);
  }
}

void CarTraffic::Start() {
  for (CarLane* lane : m_Lanes) StartRoutine(LaneSpawner(lane));
}

float CarTraffic::SpawnWait(float fraction) const {
  // Clamping would let NaN through, so a fraction that is not finite counts as the day's start;
  // 1.3 becomes 1.
  float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
  return m_SpawnRate.Evaluate(f);
}

tw::Routine CarTraffic::LaneSpawner(CarLane* lane) {
  // The lanes start out of step, so the first cars do not drive side by side.
  co_await tw::WaitForSeconds(tw::Random::Range(0.0f, SpawnWait(0)));
  while (true) {
    // The result is ignored: a full or blocked lane just misses this turn and tries again after
    // the next wait.
    SpawnCar(lane);
    DayCycleManager* day = DayCycleManager::Instance();
    float wait = SpawnWait(day ? day->DayPercentage() : 0.0f);
    // A wait of zero or less, NaN or infinity never reaches WaitForSeconds; the loop then waits on
    // a running time scale instead.
    if (wait > 0 && std::isfinite(wait))
      co_await tw::WaitForSeconds(wait);
    else
      co_await tw::WaitUntil([] { return tw::Time::TimeScale() > 0; });
  }
}

Car* CarTraffic::SpawnCar(CarLane* lane) {
  if (!lane || m_CarPrefabs.empty()) return nullptr;
  if (int(lane->Cars().size()) >= m_MaxCarsPerLane) return nullptr;
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (!pool) return nullptr;
  const std::string& prefab = m_CarPrefabs[size_t(tw::Random::Index(int(m_CarPrefabs.size())))];
  tw::Transform& start = lane->GetTransform();
  tw::GameObject* o = pool->Get(prefab, &GetTransform(), start.Position(), start.Rotation());
  if (!o) return nullptr;
  Car* car = o->GetComponent<Car>();
  if (!car) {
    tw::Log::Error("CarTraffic: template " + prefab + " has no Car");
    pool->Return(o);
    return nullptr;
  }
  // The length is known only once a car is out of the pool, hence the late check. With length 4.2
  // and gap 3, the last car's tail must be at least 7.2 metres along.
  if (!lane->HasRoomAtStart(car->m_Length, m_Gap)) {
    pool->Return(o);
    return nullptr;
  }
  if (!m_Paints.empty()) car->Paint(m_Paints[size_t(tw::Random::Index(int(m_Paints.size())))]);
  // The car joins the lane's list only here, so the early returns above leave nothing to remove.
  // AddCar may start it slower than the drawn cruising speed if the car ahead is close.
  lane->AddCar(car, tw::Random::Range(m_SpeedRange.x, m_SpeedRange.y), *this);
  return car;
}

int CarTraffic::CarCount() const {
  int n = 0;
  for (const CarLane* lane : m_Lanes) n += int(lane->Cars().size());
  return n;
}

void CarTraffic::GatherPeople() {
  m_People.clear();
  if (NPCTrafficManager* walkers = NPCTrafficManager::Instance())
    for (WaypointNavigator* nav : walkers->ActiveNPCs()) {
      NPC* npc = nav->Npc();
      tw::NavMeshAgent* agent = npc ? npc->m_Agent : nullptr;
      // Without an agent there is no velocity or radius to report, so cars do not see this walker.
      if (!agent) continue;
      m_People.push_back({nav->GetTransform().Position(), agent->Velocity(), agent->Radius});
    }
  if (PlayerController* player = PlayerController::Instance()) {
    tw::GameObject* body = player->GetGameObject();
    // An inactive player is left out, so cars do not stop for a body that is not in the street.
    if (body->ActiveInHierarchy()) {
      auto* controller = body->GetComponent<tw::CharacterController>();
      tw::Vec3 velocity = controller ? controller->Velocity() : tw::Vec3{};
      float radius = controller ? controller->Radius : 0.3f;
      m_People.push_back({body->GetTransform().Position(), velocity, radius});
    }
  }
}

void CarTraffic::Update() {
  float dt = tw::Time::DeltaTime();
  if (dt <= 0) return;
  GatherPeople();
  // Crossings come before lanes, because the lanes ask Occupied() while driving and should get
  // this frame's answer.
  for (ZebraCrossing* crossing : m_Crossings) crossing->Refresh(m_People);
  // Drive has already dropped the finished cars from its lane, so returning them to the pool
  // leaves no stale pointer there.
  for (CarLane* lane : m_Lanes)
    for (Car* car : lane->Drive(dt, *this, m_People)) ReturnCar(car);
}

void CarTraffic::ReturnCar(Car* car) {
  if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(car->GetGameObject());
}

void CarTraffic::OnDestroy() {
  // These are plain pointers to objects owned elsewhere; clearing the lists deletes nothing.
  m_Lanes.clear();
  m_Crossings.clear();
  m_People.clear();
}

}  // namespace tillwick
