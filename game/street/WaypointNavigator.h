#pragma once
// A walker's choice of route: which waypoint it walks to next, in which direction, how many
// stretches it walks before it looks for an entrance to leave by, and the turns at route ends and
// crossings.
#include "engine/runtime/GameObject.h"

namespace tillwick {

class NPC;
class Waypoint;

class WaypointNavigator : public tw::Component {
 public:
  // Starts a trip at `waypoint`: the direction, the number of waypoints to pass before looking
  // for an entrance, and the walking speed.
  void SetupTravel(Waypoint* waypoint, bool forward, int waypointTravelCount, float speed);
  // The walker arrived where it was sent: the entrance (it leaves), or its current waypoint.
  void ReachedWaypoint();
  // Walks to a given point (an entrance) and leaves there.
  void FinishTravel(tw::Vec3 position);
  // The plain rule: on along the walking direction, or turn round at a route's end.
  void SelectNextWaypoint();
  // True when the current waypoint has no neighbour in the walking direction.
  bool EndOfRoute() const;

  Waypoint* CurrentWaypoint() const { return m_CurrentWaypoint; }
  bool TravelForward() const { return m_TravelForward; }
  bool Finishing() const { return m_FinishTravel; }
  int TripLength() const { return m_TripLength; }
  int CurrentTripLength() const { return m_CurrentTripLength; }
  NPC* Npc() const { return m_Npc; }

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  void WalkToCurrent();

  Waypoint* m_CurrentWaypoint = nullptr;
  NPC* m_Npc = nullptr;
  bool m_TravelForward = true;
  bool m_FinishTravel = false;
  int m_TripLength = 0;
  int m_CurrentTripLength = 0;
};

}  // namespace tillwick
