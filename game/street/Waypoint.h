#pragma once
// One point of the pavement network walkers follow: its neighbours along the route, the exits of
// a crossing, the building entrances next to it, and the pavement's width across it.
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class BuildingEnterence;

class Waypoint : public tw::Component {
 public:
  // Authored links; the network lives as long as its scene.
  Waypoint* m_NextWaypoint = nullptr;      // forward neighbour; none at a route's end
  Waypoint* m_PreviousWaypoint = nullptr;  // backward neighbour; none at a route's start
  std::vector<Waypoint*> m_IntersectionExits;  // for a crossing: where walkers leave it
  BuildingEnterence* m_NextBuildingEnterence = nullptr;      // reached walking forward from here
  BuildingEnterence* m_PreviousBuildingEnterence = nullptr;  // reached walking backward from here
  float m_Width = 1;
  bool m_IsIntersection = false;

  // A new random point across the pavement: anywhere on the line of m_Width through the waypoint
  // along its right-hand direction, so walkers spread over the pavement.
  tw::Vec3 GetPosition() const;
  // A new list of the crossing's exits without `waypoint`.
  std::vector<Waypoint*> IntersectionExitsBeside(const Waypoint* waypoint) const;

  void Configure(tw::FieldReader& fields);

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
