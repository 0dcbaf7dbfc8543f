#pragma once
// Brings walkers out of the buildings along the street: an endless routine spawns one at a random
// entrance, then waits as long as the day's spawn curve says. Walkers are pooled under the manager
// and return there when they go back inside. An authored cap keeps room in the navigation crowd
// for the store's customers and staff.
#include <string>
#include <vector>

#include "engine/runtime/Curve.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Singleton.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class BuildingEnterence;
class WaypointNavigator;

class NPCTrafficManager : public tw::Singleton<NPCTrafficManager> {
 public:
  NPCTrafficManager();

  // Returns the walker to the pool and drops it from the active list. The return itself waits
  // for the end of the frame's updates, so a walker may remove itself from inside its own routine.
  void RemoveNPC(WaypointNavigator* navigator);
  // Spawns one walker now; null when the spawn is skipped (logged, or at the cap).
  WaypointNavigator* SpawnNPC();

  const std::vector<WaypointNavigator*>& ActiveNPCs() const { return m_ActiveNPCs; }
  bool IsActive(const WaypointNavigator* navigator) const;
  const std::vector<BuildingEnterence*>& BuildingEnterences() const { return m_BuildingEnterences; }
  // Walkers waiting in the pool, over every template.
  int PooledCount() const;
  // Walkers spawned since start-up.
  long SpawnCount() const { return m_SpawnCount; }
  // Seconds to wait after a spawn at day fraction `fraction` (clamped to 0..1).
  float SpawnWait(float fraction) const;

  // Editor values (content sets them through Configure; tests may set them directly).
  std::vector<std::string> m_NPCPrefabs;
  tw::Transform* m_BuildingEnterencesRoot = nullptr;
  tw::Vec2 m_SpeedRange{1.1f, 1.6f};
  tw::AnimationCurve m_DailySpawnRate;
  tw::Vec2i m_TripLengthRange{4, 10};
  int m_MaxActiveNPCs = 40;

  void Configure(tw::FieldReader& fields);
  // Collects the entrances under the root again (Awake does it once).
  void CollectBuildingEnterences();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  tw::Routine SpawnRoutine();
  float DayFraction() const;

  std::vector<BuildingEnterence*> m_BuildingEnterences;
  std::vector<WaypointNavigator*> m_ActiveNPCs;
  std::vector<tw::Handle<tw::GameObject>> m_Leaving;
  long m_SpawnCount = 0;
  bool m_WarnedNoTemplates = false;
};

}  // namespace tillwick
