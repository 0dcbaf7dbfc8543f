/*
 * Decides whether people are using a crossing, and keeps the answer in one flag that Refresh works
 * out anew. Refresh asks Claims about the people until one counts; Claims tests the stripes
 * through Contains first and then the approach strip beyond their ends, in the crossing's local
 * space.
 */
#include "game/street/ZebraCrossing.h"

#include <cmath>

#include "engine/content/FieldReader.h"

namespace tillwick {

void ZebraCrossing::Configure(tw::FieldReader& f) {
  f.Read("m_Size", m_Size);
  f.Read("m_ApproachMargin", m_ApproachMargin);
  if (!(m_Size.x > 0 && m_Size.y > 0)) f.Fail("m_Size", "must be above 0 both ways");
  if (!(m_ApproachMargin >= 0)) f.Fail("m_ApproachMargin", "must be 0 or more");
}

bool ZebraCrossing::Contains(tw::Vec3 point, float margin) const {
  tw::Vec3 local = GetTransform().InverseTransformPoint(point);
  return std::fabs(local.x) <= m_Size.x / 2 + margin && std::fabs(local.z) <= m_Size.y / 2 + margin;
}

bool ZebraCrossing::Claims(const StreetPerson& person) const {
  if (Contains(person.Position, person.Radius)) return true;
  const tw::Transform& t = GetTransform();
  tw::Vec3 local = t.InverseTransformPoint(person.Position);
  if (std::fabs(local.x) > m_Size.x / 2 + person.Radius) return false;
  if (std::fabs(local.z) > m_Size.y / 2 + m_ApproachMargin) return false;
  // Beyond one end of the stripes: walking toward the road, across it.
  tw::Vec3 v = t.InverseTransformDirection(person.Velocity);
  v.y = 0;
  float speed = v.Length();
  if (speed < 0.2f) return false;
  float towardRoad = local.z > 0 ? -v.z : v.z;
  // Above 0.5 means heading within 60 degrees of straight across: local velocity (1, 0, 1) beyond
  // the negative end gives 1 / 1.41 = 0.71 and counts.
  return towardRoad / speed > 0.5f;
}

void ZebraCrossing::Refresh(const std::vector<StreetPerson>& people) {
  m_Occupied = false;
  for (const StreetPerson& p : people)
    if (Claims(p)) {
      m_Occupied = true;
      return;
    }
}

}  // namespace tillwick
