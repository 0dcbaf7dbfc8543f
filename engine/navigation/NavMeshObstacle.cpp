/*
 * Gives an obstacle's box in world space and keeps it registered, while enabled, with the
 * NavigationWorld current at that time.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <cmath>

#include "engine/navigation/NavigationWorld.h"

namespace tw {

NavObstacleBox NavMeshObstacle::WorldBox() const {
  const Transform& t = GetTransform();
  Vec3 s = t.LossyScale();
  NavObstacleBox b;
  b.Center = t.TransformPoint(Center);
  Vec3 size = Size;
  // Mirroring makes a scale negative; size 2 at scale -3 still gives a half extent of 3.
  b.HalfExtents = Vec3{std::fabs(size.x * s.x), std::fabs(size.y * s.y), std::fabs(size.z * s.z)} * 0.5f;
  b.YRotation = t.Rotation().EulerAngles().y;
  return b;
}

void NavMeshObstacle::OnEnable() {
  m_World = NavigationWorld::Current();
  if (m_World) m_World->Register(this);
}

void NavMeshObstacle::OnDisable() {
  // Leaves the world joined in OnEnable, even if Current() has changed since.
  if (m_World) m_World->Unregister(this);
  m_World = nullptr;
}

}  // namespace tw
