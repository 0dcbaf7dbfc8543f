// Run-time obstacles far larger than a mesh tile: a one-piece wall across a corridor must block
// all along its length, however it is turned, and must go away whole.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMesh.h"
#include "engine/runtime/Log.h"
#include "tests/engine/navigation/TestLevel.h"

using namespace tw;

namespace {

struct WallCase {
  const char* Name;
  Vec3 HalfExtents;  // 12 m long, 0.3 m thick, in its own frame
  float YRotation;
};

void PrintTo(const WallCase& w, std::ostream* os) { *os << w.Name; }

// The wall's half spans along world x and z.
Vec3 WorldHalfSpan(const WallCase& w) {
  float c = std::fabs(std::cos(w.YRotation * kDeg2Rad)), s = std::fabs(std::sin(w.YRotation * kDeg2Rad));
  return {w.HalfExtents.x * c + w.HalfExtents.z * s, w.HalfExtents.y, w.HalfExtents.x * s + w.HalfExtents.z * c};
}

// A corridor 20 m long (x) and as wide as the wall plus a 1 m gap (z), walled round.
struct Corridor {
  float Width;
  NavBuildInput Input;
  explicit Corridor(float width) : Width(width) {
    Input.AddFloor({0, 0, 0}, {20, 0, width});
    const float h = 1.5f, t = 0.1f;
    Input.AddObstacle({10, h, -t}, {10, h, t});
    Input.AddObstacle({10, h, width + t}, {10, h, t});
    Input.AddObstacle({-t, h, width / 2}, {t, h, width / 2});
    Input.AddObstacle({20 + t, h, width / 2}, {t, h, width / 2});
  }
};

bool PathCrosses(const std::vector<Vec3>& corners, const NavObstacleBox& box) {
  for (size_t i = 1; i < corners.size(); ++i)
    for (float t = 0; t <= 1.0f; t += 0.01f)
      if (test::InsideBox(box, Lerp(corners[i - 1], corners[i], t))) return true;
  return false;
}

// Whether some corner of the path lies within the gap, beside the wall.
bool ThroughGap(const std::vector<Vec3>& corners, float gapMinZ, float gapMaxZ) {
  for (Vec3 c : corners)
    if (c.z > gapMinZ && c.z < gapMaxZ && std::fabs(c.x - 10) < 4.0f) return true;
  return false;
}

class LongWallTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(LongWallTest, PathGoesThroughTheGapUntilTheWallIsRemoved) {
  const WallCase& w = GetParam();
  Vec3 span = WorldHalfSpan(w);
  Corridor corridor(2 * span.z + 1.0f);
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(corridor.Input));
  const Vec3 from{2, 0, corridor.Width / 2}, to{18, 0, corridor.Width / 2};

  // The gap is at the near side (z 0 .. 1); the wall runs to the far side.
  NavObstacleBox wall{{10, w.HalfExtents.y, 1 + span.z}, w.HalfExtents, w.YRotation};
  unsigned id = mesh.AddObstacle(wall);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(mesh.UpdateObstacles());
  std::vector<Vec3> corners;
  ASSERT_TRUE(mesh.CalculatePath(from, to, corners));
  EXPECT_FALSE(PathCrosses(corners, wall));
  EXPECT_TRUE(ThroughGap(corners, 0, 1));
  EXPECT_GT(NavMesh::PathLength(corners), 16.5f);

  // Moved so the gap is at the far side: every piece of the old stamp goes.
  NavObstacleBox moved = wall;
  moved.Center.z = span.z;
  id = mesh.MoveObstacle(id, moved);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(mesh.ObstacleCount(), 1);
  mesh.UpdateObstacles();
  ASSERT_TRUE(mesh.CalculatePath(from, to, corners));
  EXPECT_FALSE(PathCrosses(corners, moved));
  EXPECT_TRUE(ThroughGap(corners, corridor.Width - 1, corridor.Width));

  EXPECT_TRUE(mesh.RemoveObstacle(id));
  EXPECT_EQ(mesh.ObstaclePieceCount(), 0);
  mesh.UpdateObstacles();
  ASSERT_TRUE(mesh.CalculatePath(from, to, corners));
  EXPECT_EQ(corners.size(), 2u);
  EXPECT_NEAR(NavMesh::PathLength(corners), 16.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Turns, LongWallTest,
                         ::testing::Values(WallCase{"Along", {0.15f, 1, 6}, 0},
                                           WallCase{"QuarterTurn", {6, 1, 0.15f}, 90},
                                           WallCase{"ThreeQuarterTurn", {6, 1, 0.15f}, -90},
                                           WallCase{"Turned30", {0.15f, 1, 6}, 30}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LongWall, NoRoomLeavesNoHalfWallAndIsLogged) {
  Corridor corridor(13);
  corridor.Input.Settings.MaxObstacles = 1;  // the turned wall takes two pieces here
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(corridor.Input));
  LogCapture log;
  NavObstacleBox wall{{10, 1, 7}, {0.15f, 1, 6}, 30};
  EXPECT_EQ(mesh.AddObstacle(wall), 0u);
  EXPECT_TRUE(log.Contains("no room for another obstacle"));
  EXPECT_EQ(mesh.ObstaclePieceCount(), 0);
  mesh.UpdateObstacles();
  std::vector<Vec3> corners;
  ASSERT_TRUE(mesh.CalculatePath({2, 0, 6.5f}, {18, 0, 6.5f}, corners));
  EXPECT_NEAR(NavMesh::PathLength(corners), 16.0f, 0.05f) << "the pieces already stamped were taken back";
  // A small box still fits.
  EXPECT_NE(mesh.AddObstacle({{5, 1, 6.5f}, {0.5f, 1, 0.5f}, 0}), 0u);
  // Retried every frame by its object, the failure is told once.
  EXPECT_EQ(mesh.AddObstacle(wall), 0u);
  EXPECT_EQ(log.CountContaining("no room for another obstacle"), 1);
}

}  // namespace
