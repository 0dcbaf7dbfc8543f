/*
 * Keeps a Detour crowd behind ids that outlast the crowd's own slot numbers. Calls on one agent
 * turn its id into a slot through Impl::Index, which also refuses once the mesh has been cleared
 * or rebuilt, so Init has to run again after each NavMesh::Build. Agents are snapped to the mesh
 * when added or warped, then given a target and moved by Update; State reads back what the last
 * step left in the crowd.
 */
#include "engine/navigation/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include "engine/navigation/NavMeshImpl.h"
#include "engine/runtime/Log.h"

namespace tw {

namespace {
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
}  // namespace

struct NavCrowd::Impl {
  NavMesh& Mesh;
  std::unique_ptr<dtCrowd, CrowdDeleter> Crowd;
  std::vector<int> IdToIndex;  // -1 for free ids
  std::vector<int> FreeIds;
  std::vector<unsigned char> Avoids;  // by crowd index: the agent's own params ask for avoidance
  // The mesh's Generation at the last Init. NavMesh::Clear raises the mesh's own count, so from
  // then on Live() is false and the crowd, which still points at the freed mesh, is left alone
  // until Init runs again.
  unsigned long Generation = 0;

  explicit Impl(NavMesh& m) : Mesh(m) {}
  bool Live() const { return Crowd && Generation == Mesh.GetImpl().Generation; }
  int Index(int id) const {
    if (!Live()) return -1;
    return id >= 0 && id < int(IdToIndex.size()) ? IdToIndex[size_t(id)] : -1;
  }

  static dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams a{};
    a.radius = std::max(0.01f, p.Radius);
    a.height = std::max(0.1f, p.Height);
    a.maxAcceleration = std::max(0.0f, p.Acceleration);
    a.maxSpeed = std::max(0.0f, p.Speed);
    // With the default radius of 0.3 the agent looks for neighbours within 3.6 m and for path
    // shortcuts within 9 m.
    a.collisionQueryRange = a.radius * 12.0f;
    a.pathOptimizationRange = a.radius * 30.0f;
    a.separationWeight = std::max(0.0f, p.SeparationWeight);
    a.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.Avoidance) a.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (a.separationWeight > 0) a.updateFlags |= DT_CROWD_SEPARATION;
    a.obstacleAvoidanceType = 0;
    a.queryFilterType = 0;
    return a;
  }
};

NavCrowd::NavCrowd(NavMesh& mesh) : m_Impl(std::make_unique<Impl>(mesh)) {}
NavCrowd::~NavCrowd() = default;

bool NavCrowd::Init() {
  Impl& im = *m_Impl;
  // Ids go with the old crowd, even when the mesh turns out to be empty, and numbering starts
  // again at 0, so callers must drop the ids they hold.
  im.Crowd.reset();
  im.IdToIndex.clear();
  im.FreeIds.clear();
  NavMesh::Impl& mesh = im.Mesh.GetImpl();
  if (!mesh.Mesh) return false;
  const NavBuildSettings& s = im.Mesh.Settings();
  im.Crowd.reset(dtAllocCrowd());
  if (!im.Crowd || !im.Crowd->init(std::max(1, s.MaxAgents), std::max(s.MaxAgentRadius, s.AgentRadius), mesh.Mesh.get())) {
    Log::Error("Navigation: could not set up the crowd");
    im.Crowd.reset();
    return false;
  }
  im.Generation = mesh.Generation;
  // Indexed by crowd slot, hence as long as the agent count given to init.
  im.Avoids.assign(size_t(std::max(1, s.MaxAgents)), 0);
  // Adaptive sampling of candidate velocities: good avoidance at a moderate cost.
  dtObstacleAvoidanceParams oa = *im.Crowd->getObstacleAvoidanceParams(0);
  oa.velBias = 0.5f;
  oa.adaptiveDivs = 7;
  oa.adaptiveRings = 2;
  oa.adaptiveDepth = 3;
  im.Crowd->setObstacleAvoidanceParams(0, &oa);
  im.Crowd->getEditableFilter(0)->setIncludeFlags(kNavPolyWalk);
  return true;
}

bool NavCrowd::Ready() const { return m_Impl->Live(); }

int NavCrowd::AddAgent(Vec3 position, const NavAgentParams& params) {
  Impl& im = *m_Impl;
  if (!im.Live()) return -1;
  Vec3 on;
  // Detour would accept an agent with no mesh near it and leave it in its invalid state; snapping
  // first turns that case into a plain -1.
  if (!im.Mesh.SamplePosition(position, 2.0f, on)) return -1;
  dtCrowdAgentParams p = Impl::ToDetour(params);
  const float pos[3] = {on.x, on.y, on.z};
  int idx = im.Crowd->addAgent(pos, &p);
  if (idx < 0) return -1;
  im.Avoids[size_t(idx)] = params.Avoidance;
  int id;
  // Freed ids are handed out again, the latest first: with 0, 1 and 2 in use, removing 1 makes the
  // next agent 1.
  if (!im.FreeIds.empty()) {
    id = im.FreeIds.back();
    im.FreeIds.pop_back();
  } else {
    id = int(im.IdToIndex.size());
    im.IdToIndex.push_back(-1);
  }
  im.IdToIndex[size_t(id)] = idx;
  return id;
}

void NavCrowd::RemoveAgent(int id) {
  Impl& im = *m_Impl;
  int idx = im.Index(id);
  // A second removal of the same id stops here; otherwise the id would sit in FreeIds twice and
  // later name two agents.
  if (idx < 0) return;
  im.Crowd->removeAgent(idx);
  im.IdToIndex[size_t(id)] = -1;
  im.FreeIds.push_back(id);
}

bool NavCrowd::Contains(int id) const { return m_Impl->Index(id) >= 0; }

void NavCrowd::SetParams(int id, const NavAgentParams& params) {
  Impl& im = *m_Impl;
  int idx = im.Index(id);
  if (idx < 0) return;
  dtCrowdAgentParams p = Impl::ToDetour(params);
  im.Avoids[size_t(idx)] = params.Avoidance;
  im.Crowd->updateAgentParameters(idx, &p);
}

bool NavCrowd::SetTarget(int id, Vec3 target, Vec3* snapped) {
  Impl& im = *m_Impl;
  int idx = im.Index(id);
  if (idx < 0) return false;
  NavMesh::Impl& mesh = im.Mesh.GetImpl();
  const float p[3] = {target.x, target.y, target.z};
  float n[3];
  dtPolyRef ref;
  if (!mesh.NearestPoly(p, im.Crowd->getQueryHalfExtents(), ref, n)) return false;
  if (!im.Crowd->requestMoveTarget(idx, ref, n)) return false;
  // Written only once the request is accepted, so a failed call leaves the caller's point as it
  // was.
  if (snapped) *snapped = {n[0], n[1], n[2]};
  return true;
}

void NavCrowd::ResetTarget(int id) {
  Impl& im = *m_Impl;
  int idx = im.Index(id);
  if (idx >= 0) im.Crowd->resetMoveTarget(idx);
}

bool NavCrowd::Warp(int id, Vec3 position) {
  Impl& im = *m_Impl;
  int idx = im.Index(id);
  if (idx < 0) return false;
  Vec3 on;
  if (!im.Mesh.SamplePosition(position, 2.0f, on)) return false;
  // The params are copied out before the slot is given up. The agent may land in another slot, so
  // both the id and Avoids are set for the new one. Target and velocity do not survive the move:
  // the caller has to call SetTarget again.
  dtCrowdAgentParams p = im.Crowd->getAgent(idx)->params;
  bool avoids = im.Avoids[size_t(idx)];
  im.Crowd->removeAgent(idx);
  const float pos[3] = {on.x, on.y, on.z};
  int nidx = im.Crowd->addAgent(pos, &p);
  im.IdToIndex[size_t(id)] = nidx;
  if (nidx >= 0) im.Avoids[size_t(nidx)] = avoids;
  // Without a new slot the agent is gone, and its id is free for the next AddAgent.
  if (nidx < 0) {
    im.FreeIds.push_back(id);
    return false;
  }
  return true;
}

NavAgentState NavCrowd::State(int id) const {
  const Impl& im = *m_Impl;
  NavAgentState s;
  int idx = im.Index(id);
  if (idx < 0) return s;
  const dtCrowdAgent* ag = im.Crowd->getAgent(idx);
  if (!ag || !ag->active) return s;
  s.Valid = ag->state == DT_CROWDAGENT_STATE_WALKING;
  s.Position = {ag->npos[0], ag->npos[1], ag->npos[2]};
  s.Velocity = {ag->vel[0], ag->vel[1], ag->vel[2]};
  s.Partial = ag->partial;
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID:
      s.HasTarget = true;
      break;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      s.HasTarget = true;
      s.PathPending = true;
      break;
    case DT_CROWDAGENT_TARGET_FAILED:
      s.Failed = true;
      break;
    default:
      break;
  }
  // The distance stays 0 while the path is pending, so 0 alone does not mean arrival. With corners
  // 3 m and then 2 m further on, the second not the path's end, and the target 4 m beyond it, the
  // sum is 9 m.
  if (s.HasTarget && !s.PathPending) {
    Vec3 target{ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]};
    Vec3 prev = s.Position;
    float d = 0;
    bool reachedEnd = false;
    for (int i = 0; i < ag->ncorners; ++i) {
      Vec3 c{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]};
      d += Distance(prev, c);
      prev = c;
      if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
    }
    // Only the next few corners are known; the rest is counted as a straight line.
    if (!reachedEnd) d += Distance(prev, target);
    s.RemainingDistance = d;
  }
  return s;
}

int NavCrowd::AgentCount() const {
  int n = 0;
  if (!m_Impl->Live()) return 0;
  for (int idx : m_Impl->IdToIndex)
    if (idx >= 0) ++n;
  return n;
}

void NavCrowd::Update(float dt) {
  Impl& im = *m_Impl;
  if (!im.Live() || dt <= 0) return;
  // Sampling velocities against others is most of a crowd's cost, and an agent with nobody
  // within its query range at the last step has nobody to avoid: it follows its path, which
  // keeps it off the walls. Someone coming into range is seen by the next step, still metres
  // away.
  for (int i = 0, n = im.Crowd->getAgentCount(); i < n; ++i) {
    dtCrowdAgent* ag = im.Crowd->getEditableAgent(i);
    if (!ag || !ag->active) continue;
    // Worked out afresh from Avoids at each step, because the flag in the crowd's params is
    // overwritten here and no longer tells what the agent asked for.
    bool avoid = im.Avoids[size_t(i)] && ag->nneis > 0;
    if (avoid)
      ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    else
      ag->params.updateFlags &= (unsigned char)~DT_CROWD_OBSTACLE_AVOIDANCE;
  }
  im.Crowd->update(dt, nullptr);
}

}  // namespace tw
