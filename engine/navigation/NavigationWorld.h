#pragma once
// The navigation of the current scene: its mesh, run-time obstacles and the crowd of agents.
// The crowd steps after the routines (Engine.h) at a fixed rate of its own, whatever the frame's
// length: steering a crowd is the dearest part of a street, and it needs far fewer steps than
// frames. Each frame agents write their Transforms smoothed between the crowd's last two steps,
// so they glide at any frame rate (a step behind the crowd, at most CrowdStepSeconds). A scene's mesh goes with the scene; a newly loaded scene that has NavMeshSurface
// objects gets its mesh built from them.
#include <vector>

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/runtime/ChangeQueue.h"
#include "engine/runtime/Engine.h"

namespace tw {

class NavMeshAgent;
class NavMeshObstacle;

// Walkable top faces of every active NavMeshSurface and the boxes of active, carving, static
// NavMeshObstacles of a scene.
NavBuildInput CollectNavBuildInput(Scene& scene, const NavBuildSettings& settings = {});

class NavigationWorld : public EngineSystem {
 public:
  NavigationWorld();
  ~NavigationWorld() override;

  // The world of the current engine, or none.
  static NavigationWorld* Current();

  NavBuildSettings BuildSettings;
  bool BuildOnSceneLoad = true;
  // Game seconds per crowd step; 0 steps the crowd once a frame with the frame's delta.
  float CrowdStepSeconds = kDefaultCrowdStep;
  static constexpr float kDefaultCrowdStep = 1.0f / 10.0f;
  // A longer frame (a time warp) takes at most this many steps, each longer, so no time is lost.
  static constexpr int kMaxCrowdStepsPerFrame = 8;

  bool Build(const NavBuildInput& input);
  // Collects the scene's surfaces and static obstacles with BuildSettings and builds.
  bool BuildFromScene(Scene& scene);
  bool IsBuilt() const { return m_Mesh.IsBuilt(); }

  bool SamplePosition(Vec3 point, float maxDistance, Vec3& out) const {
    return m_Mesh.SamplePosition(point, maxDistance, out);
  }
  bool CalculatePath(Vec3 a, Vec3 b, std::vector<Vec3>& corners) const { return m_Mesh.CalculatePath(a, b, corners); }
  bool Raycast(Vec3 a, Vec3 b, NavRaycastHit& hit) const { return m_Mesh.Raycast(a, b, hit); }

  // Steps the run-time obstacles and the crowd by dt (in crowd steps, the rest carried to the
  // next call) and syncs the agents (OnAfterRoutines calls it with the frame's game delta).
  void Step(float dt);

  NavMesh& Mesh() { return m_Mesh; }
  // How many times the crowd was stepped, since the start.
  long CrowdSteps() const { return m_CrowdSteps; }
  // How often run-time obstacles were stamped into the mesh (placed or moved), since the start.
  long StampCount() const { return m_Stamps; }
  NavCrowd& Crowd() { return m_Crowd; }
  int AgentCount() const { return int(m_Agents.size()); }

  void OnAfterRoutines() override;
  void OnSceneUnloading(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;

  // Called by the components.
  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  void Register(NavMeshObstacle* obstacle);
  void Unregister(NavMeshObstacle* obstacle);

 private:
  bool BuildWith(const NavBuildInput& input, const std::vector<NavMeshObstacle*>& baked);
  void AddToCrowd(NavMeshAgent* agent);
  void RefreshObstacles();
  void RefreshObstacle(NavMeshObstacle* o);

  NavMesh m_Mesh;
  NavCrowd m_Crowd{m_Mesh};
  std::vector<NavMeshAgent*> m_Agents;
  std::vector<NavMeshObstacle*> m_Obstacles;
  ChangeQueue m_ObstacleChanges;  // moved, changed or newly registered obstacles
  long m_Stamps = 0;
  float m_CrowdTime = 0;  // game time not yet stepped by the crowd
  long m_CrowdSteps = 0;
};

}  // namespace tw
