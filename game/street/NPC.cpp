#include "game/street/NPC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/animation/Animator.h"
#include "engine/animation/CharacterPalette.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/content/FieldReader.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/street/CrowdDetail.h"
#include "game/street/NPCTrafficManager.h"
#include "game/street/WaypointNavigator.h"

namespace tillwick {

namespace {
tw::Vec3 Flat(tw::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void NPC::Configure(tw::FieldReader& f) {
  f.Read("m_RotationSmoothness", m_RotationSmoothness);
  // An agent that must come within 0 m of its goal never arrives; list the agent before the NPC
  // so that its fields are read first.
  auto* agent = f.Self() ? f.Self()->GetComponent<tw::NavMeshAgent>() : nullptr;
  if (!agent) f.Fail("type", "needs a NavMeshAgent on its object, listed before it");
  if (!(agent->StoppingDistance > 0)) f.Fail("type", "needs its NavMeshAgent's StoppingDistance above 0");
}

void NPC::Awake() {
  if (!m_Animator) m_Animator = GetGameObject()->GetComponentInChildren<tw::Animator>(true);
  if (!m_Agent) m_Agent = GetComponent<tw::NavMeshAgent>();
  m_Detail = GetComponent<CrowdDetail>();
  // The walker turns itself toward its velocity.
  if (m_Agent) m_Agent->UpdateRotation = false;
}

void NPC::OnEnable() {
  m_Leaving = false;
  m_ShownSpeed = -1;
  // A walker back from the pool is someone else: new colours and height.
  if (auto* rig = GetComponent<tw::HumanoidRig>(); rig && rig->Built() && rig->RandomizeAppearance) {
    rig->Randomize(tw::CharacterPalette::Default());
    rig->ApplyColors();
  }
}

void NPC::SetSpeed(float speed) {
  if (m_Agent) m_Agent->Speed = speed;
}

void NPC::SetDestination(tw::Vec3 position) { SetDestination(position, {}); }

void NPC::SetDestination(tw::Vec3 position, std::vector<tw::Vec3> via) {
  StopRoutine(m_Walk);
  if (m_Leaving || !m_Agent) return;
  via.push_back(position);
  m_Walk = StartRoutine(Walk(std::move(via)));
}

void NPC::Halt() {
  m_Leaving = true;
  StopRoutine(m_Walk);
  if (m_Agent) m_Agent->ResetPath();
}

void NPC::Update() {
  if (!m_Animator || !m_Agent) return;
  // The velocity changes only when the crowd steps.
  float speed = m_Agent->Velocity().Length();
  if (speed == m_ShownSpeed) return;
  m_ShownSpeed = speed;
  static const std::string kSpeed = "Speed";
  m_Animator->SetFloat(kSpeed, speed);
}

void NPC::Turn(float dt) {
  tw::Vec3 v = Flat(m_Agent->Velocity());
  if (v.Length() < 1e-3f) return;
  // The velocity changes only when the crowd steps: the way to face is worked out then.
  if (!(v == m_FacingFor)) {
    m_FacingFor = v;
    m_Facing = tw::Quat::LookRotation(v);
  }
  tw::Transform& t = GetTransform();
  tw::Quat now = t.Rotation();
  if (std::fabs(tw::Dot(now, m_Facing)) > 1.0f - 1e-7f) return;  // facing it already
  // Out of view nobody sees the turn: the walker faces its way at once.
  if (m_Detail && m_Detail->Current() == CrowdDetail::Level::HIDDEN) {
    t.SetRotation(m_Facing);
    return;
  }
  t.SetRotation(tw::Slerp(now, m_Facing, dt * kTurnRate));
}

// Walks each point in turn; only the last one is an arrival the navigator hears of.
tw::Routine NPC::Walk(std::vector<tw::Vec3> points) {
  for (size_t leg = 0; leg < points.size(); ++leg) {
    const bool last = leg + 1 == points.size();
    const tw::Vec3 goal = points[leg];
    // A walker just taken from the pool may need a frame or two to be placed on the mesh.
    for (int tries = 0; !m_Agent->SetDestination(goal); ++tries) {
      if (tries >= kPlacementFrames) {
        Leave("its goal is off the walkable area");
        co_return;
      }
      co_await tw::NextFrame();
    }
    bool first = true;
    float best = tw::Distance(Flat(GetTransform().Position()), Flat(m_Agent->Destination()));
    float stalled = 0, repath = kRepathSeconds;
    while (true) {
      float dt = tw::Time::DeltaTime();
      float distance = tw::Distance(Flat(GetTransform().Position()), Flat(m_Agent->Destination()));
      if (!first && !last && (m_Agent->HasArrived() || distance <= kViaReach)) break;
      // Crowds settle a little short of a shared goal: the agent's own test counts that too.
      if (!first && last && m_Agent->HasArrived()) {
        // An agent whose path ended short of an unreachable goal also reads as arrived.
        float near = std::max(m_Agent->StoppingDistance, 2 * m_Agent->Radius) + tw::NavMeshAgent::kStallMargin;
        if (distance > near + kReachSlack) {
          Leave("its goal cannot be reached");
          co_return;
        }
        if (m_WaypointNavigator) m_WaypointNavigator->ReachedWaypoint();
        co_return;
      }
      first = false;
      Turn(dt);
      if (distance < best - kStallHeadway) {
        best = distance;
        stalled = 0;
        repath = kRepathSeconds;
      } else {
        stalled += dt;
      }
      if (stalled >= kStallSeconds) {
        Leave("it made no headway for " + std::to_string(int(kStallSeconds)) + " s");
        co_return;
      }
      // Caught on a corner or in a knot of others: a fresh path often frees it.
      if (stalled >= repath) {
        repath += kRepathSeconds;
        m_Agent->SetDestination(goal);
      }
      co_await tw::NextFrame();
    }
  }
}

void NPC::Leave(const std::string& why) {
  auto at = [](tw::Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", double(p.x), double(p.y), double(p.z));
    return std::string(text);
  };
  tw::Log::Warning("Walker " + GetGameObject()->Name + " leaves the street: " + why + " (at " +
                   at(GetTransform().Position()) + ", heading for " + at(m_Agent->Destination()) + ")");
  NPCTrafficManager* manager = NPCTrafficManager::Instance();
  if (manager && m_WaypointNavigator && manager->IsActive(m_WaypointNavigator))
    manager->RemoveNPC(m_WaypointNavigator);
  else
    Halt();
}

}  // namespace tillwick
