#pragma once
// A door walkers come out of and go back into, with the waypoints on either side of it.
#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class Waypoint;

class BuildingEnterence : public tw::Component {
 public:
  Waypoint* m_NextWaypoint = nullptr;      // the side a walker leaving forward walks to
  Waypoint* m_PreviousWaypoint = nullptr;  // the side a walker leaving backward walks to

  Waypoint* GetWaypoint(bool forward) const { return forward ? m_NextWaypoint : m_PreviousWaypoint; }

  void Configure(tw::FieldReader& fields);

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
