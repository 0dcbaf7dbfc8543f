#include "game/street/WaypointNavigator.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "game/street/BuildingEnterence.h"
#include "game/street/NPC.h"
#include "game/street/NPCTrafficManager.h"
#include "game/street/Waypoint.h"

namespace tillwick {

void WaypointNavigator::Awake() {
  m_Npc = GetComponent<NPC>();
  if (m_Npc) m_Npc->m_WaypointNavigator = this;
}

bool WaypointNavigator::EndOfRoute() const {
  if (!m_CurrentWaypoint) return true;
  return (m_TravelForward ? m_CurrentWaypoint->m_NextWaypoint : m_CurrentWaypoint->m_PreviousWaypoint) == nullptr;
}

void WaypointNavigator::SetupTravel(Waypoint* waypoint, bool forward, int waypointTravelCount, float speed) {
  m_CurrentWaypoint = waypoint;
  m_TravelForward = forward;
  m_TripLength = waypointTravelCount;
  m_CurrentTripLength = 0;
  m_FinishTravel = false;
  if (m_Npc) m_Npc->SetSpeed(speed);
  WalkToCurrent();
}

void WaypointNavigator::ReachedWaypoint() {
  if (m_FinishTravel) {
    if (NPCTrafficManager* manager = NPCTrafficManager::Instance()) manager->RemoveNPC(this);
    return;
  }
  if (!m_CurrentWaypoint) return;
  if (m_CurrentTripLength >= m_TripLength) {
    BuildingEnterence* door = m_TravelForward ? m_CurrentWaypoint->m_NextBuildingEnterence
                                              : m_CurrentWaypoint->m_PreviousBuildingEnterence;
    if (door) {
      FinishTravel(door->GetTransform().Position());
      return;
    }
  }
  ++m_CurrentTripLength;
  Waypoint* next = m_TravelForward ? m_CurrentWaypoint->m_NextWaypoint : m_CurrentWaypoint->m_PreviousWaypoint;
  if (!next || !next->m_IsIntersection) {
    SelectNextWaypoint();
  } else {
    std::vector<Waypoint*> exits = next->IntersectionExitsBeside(m_CurrentWaypoint);
    if (!exits.empty()) {
      Waypoint* exit = exits[size_t(tw::Random::Index(int(exits.size())))];
      m_CurrentWaypoint = exit;
      // Away from the crossing: forward unless the way forward leads back onto it.
      m_TravelForward = !(exit->m_NextWaypoint && exit->m_NextWaypoint->m_IsIntersection);
      // Going over the road, people walk up to the crossing and straight over it, keeping to
      // the right-hand half of the stripes, rather than cutting across its corners.
      Waypoint* across = exit->m_NextWaypoint && exit->m_NextWaypoint->m_IsIntersection ? exit->m_NextWaypoint
                         : exit->m_PreviousWaypoint && exit->m_PreviousWaypoint->m_IsIntersection
                             ? exit->m_PreviousWaypoint
                             : nullptr;
      std::vector<tw::Vec3> via;
      if (across && across != next) {
        tw::Vec3 from = next->GetTransform().Position(), to = across->GetTransform().Position();
        tw::Vec3 over{to.x - from.x, 0, to.z - from.z};
        tw::Vec3 right = tw::Cross(tw::Vec3::Up(), over.Normalized());
        tw::Vec3 keep = right * tw::Random::Range(0.15f, std::max(0.15f, next->m_Width / 2));
        via = {from + keep, to + keep};
      }
      if (m_Npc) m_Npc->SetDestination(exit->GetPosition(), std::move(via));
      return;
    } else {
      m_TravelForward = !m_TravelForward;
      SelectNextWaypoint();
    }
  }
  WalkToCurrent();
}

void WaypointNavigator::SelectNextWaypoint() {
  if (!m_CurrentWaypoint) return;
  Waypoint* ahead = m_TravelForward ? m_CurrentWaypoint->m_NextWaypoint : m_CurrentWaypoint->m_PreviousWaypoint;
  if (ahead) {
    m_CurrentWaypoint = ahead;
    return;
  }
  Waypoint* back = m_TravelForward ? m_CurrentWaypoint->m_PreviousWaypoint : m_CurrentWaypoint->m_NextWaypoint;
  // A waypoint with no neighbour at all (the load check reports it): the walker stays on it
  // and leaves by its entrance once its trip is done, or stalls out.
  if (!back) return;
  m_CurrentWaypoint = back;
  m_TravelForward = !m_TravelForward;
}

void WaypointNavigator::FinishTravel(tw::Vec3 position) {
  m_FinishTravel = true;
  if (m_Npc) m_Npc->SetDestination(position);
}

void WaypointNavigator::WalkToCurrent() {
  if (m_Npc && m_CurrentWaypoint) m_Npc->SetDestination(m_CurrentWaypoint->GetPosition());
}

}  // namespace tillwick
