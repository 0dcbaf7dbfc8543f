#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/runtime/Time.h"

namespace tw {

namespace {
// Closer than this to the box as stamped is the same box: a tenth of a navigation cell, half a
// degree of turn. Measured from the stamped box, so a slow drift is stamped once it adds up.
constexpr float kStampTolerance = 0.01f;
constexpr float kStampTurnTolerance = 0.5f;

bool SameBox(const NavObstacleBox& a, const NavObstacleBox& b) {
  auto near = [](float x, float y) { return std::fabs(x - y) < kStampTolerance; };
  float turn = std::fmod(std::fabs(a.YRotation - b.YRotation), 360.0f);
  return Distance(a.Center, b.Center) < kStampTolerance && near(a.HalfExtents.x, b.HalfExtents.x) &&
         near(a.HalfExtents.y, b.HalfExtents.y) && near(a.HalfExtents.z, b.HalfExtents.z) &&
         (turn < kStampTurnTolerance || turn > 360.0f - kStampTurnTolerance);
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
    m_ObstacleChanges.Unwatch(o);
    o->m_World = nullptr;
    o->m_ObstacleId = 0;
    o->m_Baked = false;
  }
}

NavigationWorld* NavigationWorld::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<NavigationWorld>() : nullptr;
}

bool NavigationWorld::Build(const NavBuildInput& input) { return BuildWith(input, {}); }

bool NavigationWorld::BuildFromScene(Scene& scene) {
  std::vector<NavMeshObstacle*> baked;
  for (NavMeshObstacle* o : scene.FindObjectsOfType<NavMeshObstacle>())
    if (o->Enabled() && Baked(o)) baked.push_back(o);
  return BuildWith(CollectNavBuildInput(scene, BuildSettings), baked);
}

bool NavigationWorld::BuildWith(const NavBuildInput& input, const std::vector<NavMeshObstacle*>& baked) {
  for (NavMeshAgent* a : m_Agents) a->m_CrowdId = -1;
  // Every run-time obstacle is stamped afresh into the new mesh; baked ones are known first, so
  // they are not stamped twice.
  for (NavMeshObstacle* o : m_Obstacles) {
    o->m_ObstacleId = 0;
    o->m_Baked = false;
    o->MarkChanged();
  }
  for (NavMeshObstacle* o : baked) o->m_Baked = true;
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
  a->Place(t, m_Crowd.State(a->m_CrowdId).Position);
  if (a->m_HasDestination && !a->m_Arrived) m_Crowd.SetTarget(a->m_CrowdId, a->m_Destination);
}

void NavigationWorld::RefreshObstacles() {
  // Only obstacles that moved, changed or came since the last look; they wait while there is
  // no mesh to stamp them into.
  if (!m_Mesh.IsBuilt()) return;
  m_ObstacleChanges.Drain([this](Component* c) { RefreshObstacle(static_cast<NavMeshObstacle*>(c)); });
}

void NavigationWorld::RefreshObstacle(NavMeshObstacle* o) {
  bool wanted = o->Carve && !o->m_Baked;
  if (!wanted) {
    if (o->m_ObstacleId) m_Mesh.RemoveObstacle(o->m_ObstacleId);
    o->m_ObstacleId = 0;
    return;
  }
  NavObstacleBox box = o->WorldBox();
  if (o->m_ObstacleId == 0) {
    o->m_ObstacleId = m_Mesh.AddObstacle(box);
    o->m_Stamped = box;
    ++m_Stamps;
  } else if (!SameBox(box, o->m_Stamped)) {
    o->m_ObstacleId = m_Mesh.MoveObstacle(o->m_ObstacleId, box);
    o->m_Stamped = box;
    ++m_Stamps;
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
  float step = dt;
  int steps = dt > 0 ? 1 : 0;
  if (CrowdStepSeconds > 0 && dt > 0) {
    m_CrowdTime += dt;
    // A hair of give, so frames that add up to a step in sums of rounded floats make one.
    steps = int(m_CrowdTime / CrowdStepSeconds + 1e-4f);
    step = CrowdStepSeconds;
    if (steps > kMaxCrowdStepsPerFrame) {
      step = m_CrowdTime / float(kMaxCrowdStepsPerFrame);
      steps = kMaxCrowdStepsPerFrame;
    }
    m_CrowdTime = std::max(0.0f, m_CrowdTime - step * float(steps));
  }
  for (int i = 0; i < steps; ++i) {
    m_Crowd.Update(step);
    ++m_CrowdSteps;
    for (NavMeshAgent* a : m_Agents) a->AfterCrowdStep(m_Crowd, step);
  }
  float blend = CrowdStepSeconds > 0 ? std::min(1.0f, m_CrowdTime / CrowdStepSeconds) : 1.0f;
  for (NavMeshAgent* a : m_Agents) a->Show(blend, dt);
}

void NavigationWorld::OnAfterRoutines() { Step(Time::DeltaTime()); }

void NavigationWorld::OnSceneUnloading(Scene&) {
  m_Mesh.Clear();
  for (NavMeshAgent* a : m_Agents) a->m_CrowdId = -1;
  for (NavMeshObstacle* o : m_Obstacles) {
    o->m_ObstacleId = 0;
    o->m_Baked = false;
    o->MarkChanged();  // survivors are stamped into the next scene's mesh
  }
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
  if (m_ObstacleChanges.Watches(o)) return;
  m_Obstacles.push_back(o);
  m_ObstacleChanges.Watch(o, true);  // stamped with the next step
}

void NavigationWorld::Unregister(NavMeshObstacle* o) {
  if (!m_ObstacleChanges.Watches(o)) return;
  m_ObstacleChanges.Unwatch(o);
  std::erase(m_Obstacles, o);
  // A baked obstacle stays in the mesh; enabled again, it is stamped like any other.
  o->m_Baked = false;
  if (o->m_ObstacleId) m_Mesh.RemoveObstacle(o->m_ObstacleId);
  o->m_ObstacleId = 0;
}

}  // namespace tw
