/*
 * Builds a navigation mesh from the small two-room test level and checks it through point
 * sampling, paths and raycasts, then through run-time obstacles and a crowd walking on it.
 * Obstacle edits are followed by UpdateObstacles before the next path is asked for, and a crowd
 * must pass Init before it takes agents. A crowd is tied to the build it was initialised on, so
 * rebuilding the mesh means initialising it and adding its agents again.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/runtime/Log.h"
#include "tests/engine/navigation/TestLevel.h"

using namespace tw;

namespace {

// Each test gets its own freshly built mesh, and a failed build in SetUp keeps the test body from
// running. Level is kept because tests read the agent radius and obstacles back from it by index,
// in the order MakeTestLevel adds them: 4 and 5 are the middle wall, 6 the crate.
struct NavMeshTest : ::testing::Test {
  NavBuildInput Level = test::MakeTestLevel();
  NavMesh Mesh;
  void SetUp() override { ASSERT_TRUE(Mesh.Build(Level)); }
};

TEST_F(NavMeshTest, ObstacleFootprintsAreNotWalkableInsideOrOnTop) {
  Vec3 out;
  ASSERT_TRUE(Mesh.SamplePosition({3, 0.5f, 3}, 1.0f, out));
  EXPECT_NEAR(out.y, 0, 0.02f) << "the mesh lies on the floor";
  // Inside the turned crate and inside a wall: the nearest mesh point is outside the box, at
  // least the agent radius away from it.
  const NavObstacleBox& crate = Level.Obstacles[6];
  ASSERT_TRUE(Mesh.SamplePosition({6, 0, 10}, 3.0f, out));
  EXPECT_FALSE(test::InsideBox(crate, out, Level.Settings.AgentRadius - 0.1f));
  EXPECT_LT(std::abs(out.y), 0.2f) << "the top of the crate must not be walkable";
  ASSERT_TRUE(Mesh.SamplePosition({15, 0, 12}, 3.0f, out));
  EXPECT_GT(std::abs(out.x - 15), 0.15f + Level.Settings.AgentRadius - 0.1f);
  // Open floor samples to itself.
  ASSERT_TRUE(Mesh.SamplePosition({3, 0.2f, 3}, 1.0f, out));
  EXPECT_NEAR(out.x, 3, 1e-3);
  EXPECT_NEAR(out.z, 3, 1e-3);
  // The floor is 10 m below this point and the reach is 1 m, so nothing is found.
  EXPECT_FALSE(Mesh.SamplePosition({3, 10, 3}, 1.0f, out));
}

TEST_F(NavMeshTest, PathGoesThroughTheGapAndRaycastHitsTheWall) {
  std::vector<Vec3> corners;
  ASSERT_TRUE(Mesh.CalculatePath({3, 0, 15}, {27, 0, 15}, corners));
  ASSERT_GE(corners.size(), 3u);
  bool throughGap = false;
  for (Vec3 c : corners)
    if (std::abs(c.x - 15) < 1.0f && c.z > 2.5f && c.z < 5.5f) throughGap = true;
  EXPECT_TRUE(throughGap);
  // The straight line is 24 m. Bending at the gap's near edge (15, 5.5) gives two legs of about
  // 15.3 m, some 30.6 m in all, so 29 m is a safe lower bound.
  EXPECT_GT(NavMesh::PathLength(corners), 24.0f + 5.0f);

  NavRaycastHit hit;
  EXPECT_TRUE(Mesh.Raycast({10, 0, 15}, {20, 0, 15}, hit));
  // The ray stops where an agent's centre would: the wall's face at 14.85, less the radius.
  EXPECT_NEAR(hit.Position.x, 15 - 0.15f - Level.Settings.AgentRadius, 0.15f);
  EXPECT_FALSE(Mesh.Raycast({10, 0, 3.5f}, {20, 0, 3.5f}, hit));
}

TEST_F(NavMeshTest, RunTimeObstacleBlocksAndRemovalReopens) {
  std::vector<Vec3> open, blocked, reopened;
  ASSERT_TRUE(Mesh.CalculatePath({3, 0, 4}, {27, 0, 4}, open));
  // Close the gap.
  unsigned id = Mesh.AddObstacle({{15, 1, 4}, {0.3f, 1, 2}, 0});
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Mesh.UpdateObstacles());
  EXPECT_FALSE(Mesh.CalculatePath({3, 0, 4}, {27, 0, 4}, blocked)) << "the only way across is shut";
  // A box in open floor: the path goes round it, longer, and no corner lies inside it.
  EXPECT_TRUE(Mesh.RemoveObstacle(id));
  Mesh.UpdateObstacles();
  ASSERT_TRUE(Mesh.CalculatePath({3, 0, 4}, {27, 0, 4}, reopened));
  EXPECT_NEAR(NavMesh::PathLength(reopened), NavMesh::PathLength(open), 0.05f);
  NavObstacleBox shelf{{22, 1, 4}, {0.4f, 1, 2.0f}, 0};
  unsigned id2 = Mesh.AddObstacle(shelf);
  Mesh.UpdateObstacles();
  std::vector<Vec3> around;
  ASSERT_TRUE(Mesh.CalculatePath({3, 0, 4}, {27, 0, 4}, around));
  EXPECT_GT(NavMesh::PathLength(around), NavMesh::PathLength(open) + 0.5f);
  // Two corners outside the shelf can still be joined by a line through it, so points along each
  // segment are tested too.
  for (size_t i = 1; i < around.size(); ++i)
    for (float t = 0; t <= 1.0f; t += 0.05f)
      EXPECT_FALSE(test::InsideBox(shelf, Lerp(around[i - 1], around[i], t)));
  // Moving gives a new id, and the old one is gone.
  unsigned id3 = Mesh.MoveObstacle(id2, {{22, 1, 15}, {0.4f, 1, 2.0f}, 0});
  EXPECT_NE(id3, 0u);
  EXPECT_FALSE(Mesh.RemoveObstacle(id2));
  EXPECT_EQ(Mesh.ObstacleCount(), 1);
  Mesh.UpdateObstacles();
  ASSERT_TRUE(Mesh.CalculatePath({3, 0, 4}, {27, 0, 4}, around));
  EXPECT_NEAR(NavMesh::PathLength(around), NavMesh::PathLength(open), 0.05f);
}

// Failure shows as false from queries, 0 as an obstacle id and -1 as an agent id; agent id 0 is
// therefore valid.
TEST(NavMeshBuild, EmptyInputFailsAndQueriesStaySafe) {
  LogCapture log;
  NavMesh mesh;
  EXPECT_FALSE(mesh.Build({}));
  EXPECT_TRUE(log.Contains("no walkable geometry"));
  Vec3 out;
  std::vector<Vec3> corners;
  NavRaycastHit hit;
  EXPECT_FALSE(mesh.SamplePosition({}, 1, out));
  EXPECT_FALSE(mesh.CalculatePath({}, {1, 0, 1}, corners));
  EXPECT_FALSE(mesh.Raycast({}, {1, 0, 1}, hit));
  EXPECT_EQ(mesh.AddObstacle({}), 0u);
  NavCrowd crowd(mesh);
  EXPECT_FALSE(crowd.Init());
  EXPECT_EQ(crowd.AddAgent({}, {}), -1);
}

TEST_F(NavMeshTest, RebuildingMakesAnOldCrowdStale) {
  NavCrowd crowd(Mesh);
  ASSERT_TRUE(crowd.Init());
  int id = crowd.AddAgent({3, 0, 3}, {});
  ASSERT_GE(id, 0);
  ASSERT_TRUE(Mesh.Build(Level));
  EXPECT_FALSE(crowd.Ready());
  EXPECT_FALSE(crowd.Contains(id));
  crowd.Update(0.1f);  // must not touch the freed mesh
  ASSERT_TRUE(crowd.Init());
  EXPECT_GE(crowd.AddAgent({3, 0, 3}, {}), 0);
}

TEST_F(NavMeshTest, CrowdAgentCrossesTheLevel) {
  NavCrowd crowd(Mesh);
  ASSERT_TRUE(crowd.Init());
  int id = crowd.AddAgent({3, 0, 15}, {});
  ASSERT_GE(id, 0);
  EXPECT_EQ(crowd.AddAgent({3, 30, 15}, {}), -1) << "far above the mesh";
  ASSERT_TRUE(crowd.SetTarget(id, {27, 0, 15}));
  EXPECT_TRUE(crowd.State(id).PathPending);
  int frames = 0;
  // Caps the walk at 1800 steps, 30 simulated seconds, so a stuck agent ends the loop and fails
  // the checks below.
  for (; frames < 60 * 30; ++frames) {
    crowd.Update(1.0f / 60);
    NavAgentState s = crowd.State(id);
    for (int w = 4; w < 7; ++w) ASSERT_FALSE(test::InsideBox(Level.Obstacles[size_t(w)], s.Position));
    // The path is still pending right after SetTarget, so the remaining distance counts only once
    // that clears.
    if (!s.PathPending && s.RemainingDistance < 0.05f) break;
  }
  NavAgentState s = crowd.State(id);
  EXPECT_LT(Distance(s.Position, {27, 0, 15}), 0.1f);
  // About 42 m of path at 3.5 m/s.
  EXPECT_LT(frames, 60 * 16);
  EXPECT_TRUE(crowd.Warp(id, {5, 0, 5}));
  EXPECT_LT(Distance(crowd.State(id).Position, {5, 0, 5}), 0.05f);
  // Warping also drops the target, so the agent does not set off again from its new place.
  EXPECT_FALSE(crowd.State(id).HasTarget);
}

}  // namespace
