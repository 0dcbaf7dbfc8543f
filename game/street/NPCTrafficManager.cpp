/*
 * Spawns walkers at random entrances in an endless routine and takes them back in two steps. Awake
 * gathers the entrances before Start launches the routine, so the first spawn already has doors to
 * draw from. A spawned walker comes out of the object pool and stays in m_ActiveNPCs until
 * RemoveNPC moves it to m_Leaving; LateUpdate then hands it back to the pool. The cap counts
 * m_ActiveNPCs alone, so a leaving walker frees its place before it is pooled.
 */
#include "game/street/NPCTrafficManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldReader.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/days/DayCycleManager.h"
#include "game/street/BuildingEnterence.h"
#include "game/street/NPC.h"
#include "game/street/StreetChecks.h"
#include "game/street/Waypoint.h"
#include "game/street/WaypointNavigator.h"

namespace tillwick {

NPCTrafficManager::NPCTrafficManager() : m_DailySpawnRate(tw::AnimationCurve::Constant(5)) {}

void NPCTrafficManager::Configure(tw::FieldReader& f) {
  f.Read("m_NPCPrefabs", m_NPCPrefabs);
  f.Read("m_BuildingEnterencesRoot", m_BuildingEnterencesRoot);
  f.Read("m_SpeedRange", m_SpeedRange);
  ReadSpawnCurve(f, "m_DailySpawnRate", m_DailySpawnRate);
  f.Read("m_TripLengthRange", m_TripLengthRange);
  f.Read("m_MaxActiveNPCs", m_MaxActiveNPCs);
  CheckRange(f, "m_SpeedRange", m_SpeedRange.x, m_SpeedRange.y);
  // Written as a negated comparison so that NaN fails too; x <= 0 would let it through.
  if (!(m_SpeedRange.x > 0)) f.Fail("m_SpeedRange", "must start above 0");
  CheckRange(f, "m_TripLengthRange", float(m_TripLengthRange.x), float(m_TripLengthRange.y));
  if (m_TripLengthRange.x < 0) f.Fail("m_TripLengthRange", "must start at 0 or more");
  if (m_MaxActiveNPCs < 1) f.Fail("m_MaxActiveNPCs", "must be at least 1");
  // The library must already hold the walker prefabs when these fields are read, or a correct name
  // is refused here.
  for (const std::string& name : m_NPCPrefabs)
    if (!tw::ContentLibrary::Get().HasPrefab(name)) f.Fail("m_NPCPrefabs", "names an unknown prefab \"" + name + "\"");
}

void NPCTrafficManager::Awake() {
  CollectBuildingEnterences();
  if (GetScene())
    for (const std::string& problem : CheckWaypointNetwork(*GetScene())) tw::Log::Error("Street network: " + problem);
}

void NPCTrafficManager::CollectBuildingEnterences() {
  m_BuildingEnterences.clear();
  if (m_BuildingEnterencesRoot)
    m_BuildingEnterences = m_BuildingEnterencesRoot->GetGameObject()->GetComponentsInChildren<BuildingEnterence>(true);
}

void NPCTrafficManager::Start() { StartRoutine(SpawnRoutine()); }

float NPCTrafficManager::DayFraction() const {
  DayCycleManager* day = DayCycleManager::Instance();
  return day ? day->DayPercentage() : 0.0f;
}

float NPCTrafficManager::SpawnWait(float fraction) const {
  // std::clamp hands NaN back unchanged, so non-finite input is caught first. 1.3 becomes 1, while
  // NaN and both infinities become 0, the opening value.
  float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
  return m_DailySpawnRate.Evaluate(f);
}

// Endless: spawn, then wait the curve's seconds of game time (frozen while paused). The day
// fraction stands still before opening, so the opening rate holds until then.
tw::Routine NPCTrafficManager::SpawnRoutine() {
  while (true) {
    // A skipped spawn waits as long as a successful one: with the default curve, a full street is
    // tried again 5 seconds later. The curve gives seconds between spawns, so higher values mean
    // fewer walkers.
    SpawnNPC();
    float wait = SpawnWait(DayFraction());
    if (wait > 0 && std::isfinite(wait)) {
      co_await tw::WaitForSeconds(wait);
    } else {
      // A curve at or below zero still waits a frame, and never spawns while paused.
      co_await tw::WaitUntil([] { return tw::Time::TimeScale() > 0; });
    }
  }
}

WaypointNavigator* NPCTrafficManager::SpawnNPC() {
  if (m_NPCPrefabs.empty() || m_BuildingEnterences.empty()) {
    // The routine comes back here after every wait, so the flag keeps the warning to one line.
    // Later calls still test both lists, and spawning begins once they are filled.
    if (!m_WarnedNoTemplates)
      tw::Log::Warning(m_NPCPrefabs.empty() ? "NPCTrafficManager: no walker templates; no walkers spawn"
                                            : "NPCTrafficManager: no building entrances; no walkers spawn");
    m_WarnedNoTemplates = true;
    return nullptr;
  }
  // The crowd is shared with customers and staff.
  if (int(m_ActiveNPCs.size()) >= m_MaxActiveNPCs) return nullptr;
  const std::string& prefab = m_NPCPrefabs[size_t(tw::Random::Index(int(m_NPCPrefabs.size())))];
  BuildingEnterence* door = m_BuildingEnterences[size_t(tw::Random::Index(int(m_BuildingEnterences.size())))];
  // Rounded half to even, so 0.5 goes forward like everything below it: an even chance.
  bool forward = std::nearbyint(tw::Random::Value()) == 0;
  Waypoint* first = door->GetWaypoint(forward);
  if (!first) {
    tw::Log::Warning("NPCTrafficManager: entrance " + door->GetGameObject()->Name + " has no " +
                     (forward ? "next" : "previous") + " waypoint; spawn skipped");
    return nullptr;
  }
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (!pool) return nullptr;
  tw::Transform& at = door->GetTransform();
  tw::GameObject* walker = pool->Get(prefab, &GetTransform(), at.Position(), at.Rotation());
  if (!walker) return nullptr;
  auto* navigator = walker->GetComponent<WaypointNavigator>();
  // This walker was never listed as active, so it goes back at once instead of through m_Leaving.
  if (!navigator || !navigator->Npc()) {
    tw::Log::Error("NPCTrafficManager: template " + prefab + " has no WaypointNavigator and NPC");
    pool->Return(walker);
    return nullptr;
  }
  if (tw::NavMeshAgent* agent = navigator->Npc()->m_Agent) agent->Warp(at.Position());
  int trip = tw::Random::RangeExclusive(m_TripLengthRange.x, m_TripLengthRange.y);
  float speed = tw::Random::Range(m_SpeedRange.x, m_SpeedRange.y);
  // Listed before SetupTravel runs: RemoveNPC ignores a navigator that is not on the list, so a
  // removal during the setup would otherwise be lost.
  m_ActiveNPCs.push_back(navigator);
  ++m_SpawnCount;
  navigator->SetupTravel(first, forward, trip, speed);
  return navigator;
}

bool NPCTrafficManager::IsActive(const WaypointNavigator* navigator) const {
  return std::find(m_ActiveNPCs.begin(), m_ActiveNPCs.end(), navigator) != m_ActiveNPCs.end();
}

void NPCTrafficManager::RemoveNPC(WaypointNavigator* navigator) {
  auto it = std::find(m_ActiveNPCs.begin(), m_ActiveNPCs.end(), navigator);
  // A second call for the same walker ends here, so it is queued for the pool only once per trip.
  if (it == m_ActiveNPCs.end()) return;
  m_ActiveNPCs.erase(it);
  if (NPC* npc = navigator->Npc()) npc->Halt();
  m_Leaving.emplace_back(navigator->GetGameObject());
}

// Returns happen here, after every update and routine of the frame: a walker that removed itself
// from inside its walking routine has left that routine by now.
void NPCTrafficManager::LateUpdate() {
  if (m_Leaving.empty()) return;
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  // The queue is moved to a local list so that a RemoveNPC call made while walkers are being
  // returned cannot disturb the loop; its walker waits for the next LateUpdate. A handle whose
  // object is gone gives null and is skipped.
  auto leaving = std::move(m_Leaving);
  m_Leaving.clear();
  for (auto& walker : leaving)
    if (tw::GameObject* o = walker.Get(); o && pool) pool->Return(o);
}

int NPCTrafficManager::PooledCount() const {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (!pool) return 0;
  // A template may be listed twice to be drawn more often, but its pool must count once: A, B, A
  // with 2 and 3 waiting gives 5, not 7.
  std::vector<std::string> names = m_NPCPrefabs;
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  int n = 0;
  for (const std::string& name : names) n += pool->PooledCount(name);
  return n;
}

void NPCTrafficManager::OnDestroy() {
  m_ActiveNPCs.clear();
  m_Leaving.clear();
  m_BuildingEnterences.clear();
}

}  // namespace tillwick
