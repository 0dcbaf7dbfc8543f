#pragma once
// A small level built in code: a 30 x 20 m floor from (0,0) to (30,20), an outer wall, and a
// wall across the middle (x = 15) with a 3 m gap near z = 4.
#include <cmath>

#include "engine/navigation/NavBuildInput.h"

namespace tw::test {

inline NavBuildInput MakeTestLevel() {
  NavBuildInput in;
  in.AddFloor({0, 0, 0}, {30, 0, 20});
  const float h = 1.5f, t = 0.1f;
  in.AddObstacle({15, h, -t}, {15, h, t});
  in.AddObstacle({15, h, 20 + t}, {15, h, t});
  in.AddObstacle({-t, h, 10}, {t, h, 10});
  in.AddObstacle({30 + t, h, 10}, {t, h, 10});
  // The middle wall: from z = 5.5 to z = 20 (the gap is 2.5 .. 5.5), and a short piece below.
  in.AddObstacle({15, h, 12.75f}, {0.15f, h, 7.25f});
  in.AddObstacle({15, h, 1.25f}, {0.15f, h, 1.25f});
  // A turned crate in the left room.
  in.AddObstacle({6, 0.5f, 10}, {1, 0.5f, 0.5f}, 30.0f);
  return in;
}

// Whether p lies inside the box's footprint grown by `grow` (the box's own frame: local x is
// (cos, -sin) and local z is (sin, cos) in world x, z for a turn of YRotation about y).
inline bool InsideBox(const NavObstacleBox& b, Vec3 p, float grow = 0.0f) {
  float c = std::cos(b.YRotation * kDeg2Rad), s = std::sin(b.YRotation * kDeg2Rad);
  float dx = p.x - b.Center.x, dz = p.z - b.Center.z;
  float lx = c * dx - s * dz;
  float lz = s * dx + c * dz;
  return std::abs(lx) < b.HalfExtents.x + grow && std::abs(lz) < b.HalfExtents.z + grow;
}

}  // namespace tw::test
