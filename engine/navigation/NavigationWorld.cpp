#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/runtime/Time.h"

namespace tw {

namespace {
bool SameBox(const NavObstacleBox& a, const NavObstacleBox& b) {
  auto near = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
  float turn = std::fmod(std::fabs(a.YRotation - b.YRotation), 360.0f);
  return Distance(a.Center, b.Center) < 1e-3f && near(a.HalfExtents.x, b.HalfExtents.x) &&
         near(a.HalfExtents.y, b.HalfExtents.y) && near(a.HalfExtents.z, b.HalfExtents.z) &&
         (turn < 0.05f || turn > 359.95f);
}

bool Baked(const NavMeshObstacle* o) { return o->Static && o->Carve; }
}  // namespace

NavBuildInput CollectNavBuildInput(Scene& scene, const NavBuildSettings& settings) {
  NavBuildInput in;
  in.Settings = settings;
  for (NavMeshSurface* s : scene.FindObjectsOfType<NavMeshSurface>()) {
    if (!s->Enabled()) continue;
    const Transform& t = s->GetTransform();
    Vec3 h = s->Size * 0.5f;
    NavTriangleMesh m;
    for (Vec3 c : {Vec3{-h.x, h.y, -h.z}, Vec3{h.x, h.y, -h.z}, Vec3{h.x, h.y, h.z}, Vec3{-h.x, h.y, h.z}})
      m.Vertices.push_back(t.TransformPoint(s->Center + c));
    m.Indices = {0, 2, 1, 0, 3, 2};
    in.Walkable.push_back(std::move(m));
  }
  for (NavMeshObstacle* o : scene.FindObjectsOfType<NavMeshObstacle>())
    if (o->Enabled() && Baked(o)) in.Obstacles.push_back(o->WorldBox());
  return in;
}

NavigationWorld::NavigationWorld() = default;

NavigationWorld::~NavigationWorld() {
  for (NavMeshAgent* a : m_Agents) {
    a->m_World = nullptr;
    a->m_CrowdId = -1;
  }
  for (NavMeshObstacle* o : m_Obstacles) {
    o->m_World = nullptr;
    o->m_ObstacleId = 0;
  }
}

NavigationWorld* NavigationWorld::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<NavigationWorld>() : nullptr;
}

bool NavigationWorld::Build(const NavBuildInput& input) { return BuildWith(input, {}); }

bool NavigationWorld::BuildFromScene(Scene& scene) {
  std::vector<const NavMeshObstacle*> baked;
  for (NavMeshObstacle* o : scene.FindObjectsOfType<NavMeshObstacle>())
    if (o->Enabled() && Baked(o)) baked.push_back(o);
  return BuildWith(CollectNavBuildInput(scene, BuildSettings), std::move(baked));
}

bool NavigationWorld::BuildWith(const NavBuildInput& input, std::vector<const NavMeshObstacle*> baked) {
  for (NavMeshAgent* a : m_Agents) a->m_CrowdId = -1;
  for (NavMeshObstacle* o : m_Obstacles) o->m_ObstacleId = 0;
  // Known before the run-time obstacles are stamped, so baked ones are not stamped twice.
  m_Baked = std::move(baked);
  if (!m_Mesh.Build(input) || !m_Crowd.Init()) return false;
  for (NavMeshAgent* a : m_Agents) AddToCrowd(a);
  RefreshObstacles();
  m_Mesh.UpdateObstacles();
  return true;
}

void NavigationWorld::AddToCrowd(NavMeshAgent* a) {
  if (!m_Crowd.Ready()) return;
  NavAgentParams p = a->DesiredParams();
  Transform& t = a->GetTransform();
  a->m_CrowdId = m_Crowd.AddAgent(t.Position(), p);
  a->m_Applied = p;
  if (a->m_CrowdId < 0) return;
  t.SetPosition(m_Crowd.State(a->m_CrowdId).Position);
  a->m_WrittenVersion = t.Version();
  if (a->m_HasDestination && !a->m_Arrived) m_Crowd.SetTarget(a->m_CrowdId, a->m_Destination);
}

void NavigationWorld::RefreshObstacles() {
  if (!m_Mesh.IsBuilt()) return;
  for (NavMeshObstacle* o : m_Obstacles) {
    bool wanted = o->Carve && std::find(m_Baked.begin(), m_Baked.end(), o) == m_Baked.end();
    if (!wanted) {
      if (o->m_ObstacleId) m_Mesh.RemoveObstacle(o->m_ObstacleId);
      o->m_ObstacleId = 0;
      continue;
    }
    NavObstacleBox box = o->WorldBox();
    if (o->m_ObstacleId == 0) {
      o->m_ObstacleId = m_Mesh.AddObstacle(box);
      o->m_Stamped = box;
    } else if (!SameBox(box, o->m_Stamped)) {
      o->m_ObstacleId = m_Mesh.MoveObstacle(o->m_ObstacleId, box);
      o->m_Stamped = box;
    }
  }
}

void NavigationWorld::Step(float dt) {
  if (!m_Mesh.IsBuilt()) return;
  RefreshObstacles();
  if (m_Mesh.ObstaclesPending()) m_Mesh.UpdateObstacles();
  for (NavMeshAgent* a : m_Agents) {
    if (a->m_CrowdId < 0) AddToCrowd(a);
    a->PreStep(m_Crowd);
  }
  m_Crowd.Update(dt);
  for (NavMeshAgent* a : m_Agents) a->Sync(m_Crowd, dt);
}

void NavigationWorld::OnAfterRoutines() { Step(Time::DeltaTime()); }

void NavigationWorld::OnSceneUnloading(Scene&) {
  m_Mesh.Clear();
  m_Baked.clear();
  for (NavMeshAgent* a : m_Agents) a->m_CrowdId = -1;
  for (NavMeshObstacle* o : m_Obstacles) o->m_ObstacleId = 0;
}

void NavigationWorld::OnSceneLoaded(Scene& scene) {
  if (BuildOnSceneLoad && scene.FindObjectOfType<NavMeshSurface>()) BuildFromScene(scene);
}

void NavigationWorld::Register(NavMeshAgent* a) {
  if (std::find(m_Agents.begin(), m_Agents.end(), a) != m_Agents.end()) return;
  m_Agents.push_back(a);
  AddToCrowd(a);
}

void NavigationWorld::Unregister(NavMeshAgent* a) {
  std::erase(m_Agents, a);
  if (a->m_CrowdId >= 0) m_Crowd.RemoveAgent(a->m_CrowdId);
  a->m_CrowdId = -1;
}

void NavigationWorld::Register(NavMeshObstacle* o) {
  if (std::find(m_Obstacles.begin(), m_Obstacles.end(), o) != m_Obstacles.end()) return;
  m_Obstacles.push_back(o);
}

void NavigationWorld::Unregister(NavMeshObstacle* o) {
  std::erase(m_Obstacles, o);
  // A baked obstacle stays in the mesh; forgetting it here keeps a later object at the same
  // address from being taken for it.
  std::erase(m_Baked, o);
  if (o->m_ObstacleId) m_Mesh.RemoveObstacle(o->m_ObstacleId);
  o->m_ObstacleId = 0;
}

}  // namespace tw
