#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/NavigationWorld.h"

namespace tw {

void NavMeshAgent::OnEnable() {
  m_World = NavigationWorld::Current();
  if (m_World) m_World->Register(this);
}

void NavMeshAgent::OnDisable() {
  if (m_World) m_World->Unregister(this);
  m_World = nullptr;
  m_HasDestination = m_Arrived = false;
  m_Velocity = {};
}

NavAgentParams NavMeshAgent::DesiredParams() const {
  NavAgentParams p;
  p.Radius = Radius;
  p.Height = Height;
  p.Speed = m_IsStopped ? 0.0f : Speed;
  p.Acceleration = Acceleration;
  // Near its goal an agent stops pushing away from others, or a crowd gathered round the goal
  // would hold it off for good.
  if (m_NearGoal) p.SeparationWeight = 0;
  if (m_Arrived) {
    p.Radius = std::max(0.05f, Radius * 0.25f);
    p.SeparationWeight = 0;
    p.Avoidance = false;
  }
  return p;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!m_World || m_CrowdId < 0) return false;
  NavCrowd& crowd = m_World->Crowd();
  bool wasArrived = m_Arrived;
  m_Arrived = false;
  if (wasArrived) {
    m_Applied = DesiredParams();
    crowd.SetParams(m_CrowdId, m_Applied);
  }
  Vec3 snapped;
  if (!crowd.SetTarget(m_CrowdId, target, &snapped)) {
    m_HasDestination = false;
    return false;
  }
  m_Destination = snapped;
  m_HasDestination = true;
  m_StallTime = 0;
  return true;
}

void NavMeshAgent::ResetPath() {
  if (m_World && m_CrowdId >= 0) m_World->Crowd().ResetTarget(m_CrowdId);
  m_HasDestination = m_Arrived = false;
  m_StallTime = 0;
}

bool NavMeshAgent::Warp(Vec3 position) {
  ResetPath();
  Transform& t = GetTransform();
  if (!m_World || m_CrowdId < 0) {
    t.SetPosition(position);
    return false;
  }
  NavCrowd& crowd = m_World->Crowd();
  if (!crowd.Warp(m_CrowdId, position)) {
    m_CrowdId = -1;  // off the mesh now; the world tries to place it again each frame
    t.SetPosition(position);
    return false;
  }
  m_Velocity = {};
  Place(t, crowd.State(m_CrowdId).Position);
  return true;
}

float NavMeshAgent::RemainingDistance() const {
  if (!m_HasDestination) return 0;
  Vec3 here = GetTransform().Position();
  if (m_Arrived || !m_World || m_CrowdId < 0) return Distance(here, m_Destination);
  NavAgentState s = m_World->Crowd().State(m_CrowdId);
  return s.PathPending ? Distance(here, m_Destination) : s.RemainingDistance;
}

bool NavMeshAgent::PathPending() const {
  if (!m_HasDestination || m_Arrived || !m_World || m_CrowdId < 0) return false;
  return m_World->Crowd().State(m_CrowdId).PathPending;
}

bool NavMeshAgent::HasPath() const {
  if (!m_HasDestination || !m_World || m_CrowdId < 0) return false;
  if (m_Arrived) return true;
  NavAgentState s = m_World->Crowd().State(m_CrowdId);
  return s.HasTarget && !s.PathPending;
}

void NavMeshAgent::PreStep(NavCrowd& crowd) {
  if (m_CrowdId < 0) return;
  Transform& t = GetTransform();
  if (t.Version() != m_WrittenVersion) {
    // Someone placed the object (a spawn, a teleport): the agent follows, as with Warp, but
    // keeps its destination.
    // Measured from where the agent last put itself (a turn alone is no move).
    Vec3 p = t.Position();
    if (Distance(p, m_Shown) > 0.01f) {
      bool had = m_HasDestination && !m_Arrived;
      Vec3 goal = m_Destination;
      if (crowd.Warp(m_CrowdId, p)) {
        if (had) crowd.SetTarget(m_CrowdId, goal);
        m_From = m_To = crowd.State(m_CrowdId).Position;
        m_Shown = p;  // shown on the mesh by this frame's Show
      } else {
        m_CrowdId = -1;
        return;
      }
    }
    m_WrittenVersion = t.Version();
  }
  m_NearGoal = m_HasDestination && Distance(t.Position(), m_Destination) < kNearGoalDistance;
  NavAgentParams want = DesiredParams();
  if (!(want == m_Applied)) {
    m_Applied = want;
    crowd.SetParams(m_CrowdId, want);
  }
}

void NavMeshAgent::Place(Transform& t, Vec3 position) {
  m_From = m_To = m_Shown = position;
  t.SetPosition(position);
  m_WrittenVersion = t.Version();
}

void NavMeshAgent::AfterCrowdStep(NavCrowd& crowd, float dt) {
  if (m_CrowdId < 0) return;
  NavAgentState s = crowd.State(m_CrowdId);
  m_Velocity = s.Velocity;
  m_From = m_To;
  m_To = s.Position;

  if (m_HasDestination && !m_Arrived && !s.PathPending && dt > 0) {
    float near = std::max(StoppingDistance, 2.0f * Radius) + kStallMargin;
    float dist = Distance(s.Position, m_Destination);
    if (s.HasTarget && s.RemainingDistance <= std::max(StoppingDistance, 0.01f)) {
      m_Arrived = true;
    } else if (!m_IsStopped && dist <= near) {
      // Stalled: no headway towards the goal. Speed alone misses an agent that jitters in
      // place against its neighbours.
      if (m_StallTime == 0 || m_StallDistance - dist > kStallHeadway) {
        m_StallDistance = dist;
        m_StallTime = 0;
      }
      m_StallTime += dt;
      if (m_StallTime >= kStallSeconds) m_Arrived = true;
    } else {
      m_StallTime = 0;
    }
    if (m_Arrived) {
      crowd.ResetTarget(m_CrowdId);
      m_Applied = DesiredParams();
      crowd.SetParams(m_CrowdId, m_Applied);
    }
  }
}

void NavMeshAgent::Show(float blend, float dt) {
  if (m_CrowdId < 0) return;
  Transform& t = GetTransform();
  // An agent standing still leaves its Transform alone (its children stay unchanged).
  Vec3 shown = Lerp(m_From, m_To, blend);
  if (!(shown == m_Shown)) {
    m_Shown = shown;
    t.SetPosition(shown);
  }
  Vec3 flat{m_Velocity.x, 0, m_Velocity.z};
  if (UpdateRotation && dt > 0 && flat.Length() > 0.1f) {
    Quat target = Quat::LookRotation(flat);
    t.SetRotation(RotateTowards(t.Rotation(), target, AngularSpeed * dt));
  }
  m_WrittenVersion = t.Version();
}

}  // namespace tw
