/*
 * Supplies what a walker's route needs from a waypoint: a fresh random spot on each GetPosition
 * call and a filtered list of exits, both worked out from the links and width that Configure reads
 * from content.
 */
#include "game/street/Waypoint.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Random.h"
#include "game/street/BuildingEnterence.h"

namespace tillwick {

tw::Vec3 Waypoint::GetPosition() const {
  const tw::Transform& t = GetTransform();
  tw::Vec3 p = t.Position(), r = t.Right();
  tw::Vec3 a = p + r * (m_Width / 2), b = p - r * (m_Width / 2);
  // With m_Width 2 and a random value of 0.25, the point lies half a unit to the right of the
  // centre; width 0 gives the centre itself.
  return a + (b - a) * tw::Random::Value();
}

std::vector<Waypoint*> Waypoint::IntersectionExitsBeside(const Waypoint* waypoint) const {
  std::vector<Waypoint*> exits;
  for (Waypoint* w : m_IntersectionExits)
    if (w && w != waypoint) exits.push_back(w);
  return exits;
}

void Waypoint::Configure(tw::FieldReader& f) {
  f.ReadComponent("m_NextWaypoint", m_NextWaypoint);
  f.ReadComponent("m_PreviousWaypoint", m_PreviousWaypoint);
  f.ReadComponents("m_IntersectionExits", m_IntersectionExits);
  f.ReadComponent("m_NextBuildingEnterence", m_NextBuildingEnterence);
  f.ReadComponent("m_PreviousBuildingEnterence", m_PreviousBuildingEnterence);
  f.Read("m_Width", m_Width);
  f.Read("m_IsIntersection", m_IsIntersection);
  if (!(m_Width >= 0)) f.Fail("m_Width", "must be 0 or more");
}

}  // namespace tillwick
