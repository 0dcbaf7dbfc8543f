#include "engine/navigation/NavMeshObstacle.h"

#include <cmath>

#include "engine/navigation/NavigationWorld.h"

namespace tw {

NavObstacleBox NavMeshObstacle::WorldBox() const {
  const Transform& t = GetTransform();
  Vec3 s = t.LossyScale();
  NavObstacleBox b;
  b.Center = t.TransformPoint(Center);
  b.HalfExtents = Vec3{std::fabs(Size.x * s.x), std::fabs(Size.y * s.y), std::fabs(Size.z * s.z)} * 0.5f;
  b.YRotation = t.Rotation().EulerAngles().y;
  return b;
}

void NavMeshObstacle::OnEnable() {
  m_World = NavigationWorld::Current();
  if (m_World) m_World->Register(this);
}

void NavMeshObstacle::OnDisable() {
  if (m_World) m_World->Unregister(this);
  m_World = nullptr;
}

}  // namespace tw
