/*
 * Fills a door's two waypoint links from content; GetWaypoint later picks between them by
 * direction.
 */
#include "game/street/BuildingEnterence.h"

#include "engine/content/FieldReader.h"
#include "game/street/Waypoint.h"

namespace tillwick {

void BuildingEnterence::Configure(tw::FieldReader& f) {
  f.ReadComponent("m_NextWaypoint", m_NextWaypoint);
  f.ReadComponent("m_PreviousWaypoint", m_PreviousWaypoint);
}

}  // namespace tillwick
