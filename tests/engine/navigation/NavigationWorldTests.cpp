// Agents, obstacles and the scene hook, stepped through the engine's frame with a fixed delta.
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/runtime/Routine.h"
#include "tests/engine/navigation/TestLevel.h"

using namespace tw;

namespace {

constexpr float kDt = 1.0f / 30.0f;

// Walks to a goal and waits for arrival, as the game's characters do.
struct Walker : Component {
  Vec3 Goal;
  bool Arrived = false;
  bool Accepted = false;
  void Start() override { StartRoutine(Walk()); }
  Routine Walk() {
    auto* agent = GetComponent<NavMeshAgent>();
    Accepted = agent->SetDestination(Goal);
    co_await WaitUntil([agent] { return agent->HasArrived(); });
    Arrived = true;
  }
};

struct NavWorldTest : ::testing::Test {
  Engine Eng;
  NavigationWorld* World = nullptr;
  NavBuildInput Level = test::MakeTestLevel();

  void SetUp() override {
    Eng.AddSystem(std::make_unique<NavigationWorld>());
    World = NavigationWorld::Current();
    ASSERT_TRUE(World);
    ASSERT_TRUE(World->Build(Level));
  }
  NavMeshAgent* MakeAgent(Vec3 at, const std::string& name = "Agent") {
    GameObject* go = Eng.GetScene().CreateObject(name);
    go->GetTransform().SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }
  Walker* MakeWalker(Vec3 at, Vec3 goal) {
    NavMeshAgent* a = MakeAgent(at);
    auto* w = a->GetGameObject()->AddComponent<Walker>();
    w->Goal = goal;
    return w;
  }
  NavMeshObstacle* MakeObstacle(const NavObstacleBox& b) {
    GameObject* go = Eng.GetScene().CreateObject("Shelf");
    go->GetTransform().SetPosition(b.Center);
    go->GetTransform().SetEulerAngles({0, b.YRotation, 0});
    auto* o = go->AddComponent<NavMeshObstacle>();
    o->Size = b.HalfExtents * 2.0f;
    return o;
  }
  // Steps until done() or the frame budget runs out; returns the frames used.
  template <class F>
  int StepUntil(F done, int maxFrames, std::function<void()> each = {}) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return i;
      Eng.Step(kDt);
      if (each) each();
    }
    return done() ? maxFrames : -1;
  }
};

TEST_F(NavWorldTest, AgentCrossesTheLevelAndItsRoutineSeesTheArrival) {
  Walker* w = MakeWalker({3, 0, 15}, {27, 0, 15});
  auto* agent = w->GetComponent<NavMeshAgent>();
  Eng.Step(kDt);
  EXPECT_TRUE(w->Accepted);
  EXPECT_TRUE(agent->HasDestination());
  bool turnedToWalk = false;
  int frames = StepUntil([&] { return w->Arrived; }, 30 * 30, [&] {
    for (int i = 4; i < 7; ++i) ASSERT_FALSE(test::InsideBox(Level.Obstacles[size_t(i)], agent->GetTransform().Position()));
    Vec3 v = agent->Velocity();
    if (v.Length() > 1.0f && Dot(agent->GetTransform().Forward(), v.Normalized()) > 0.95f) turnedToWalk = true;
  });
  ASSERT_GE(frames, 0) << "never arrived";
  EXPECT_TRUE(turnedToWalk) << "the agent faces where it walks";
  Vec3 p = agent->GetTransform().Position();
  EXPECT_LT(Distance(p, {27, 0, 15}), 2 * agent->Radius + NavMeshAgent::kStallMargin);
  EXPECT_TRUE(agent->HasArrived());
  // A new goal clears the arrival; ResetPath drops the destination.
  EXPECT_TRUE(agent->SetDestination({25, 0, 15}));
  EXPECT_FALSE(agent->HasArrived());
  agent->ResetPath();
  EXPECT_FALSE(agent->HasDestination());
  EXPECT_FALSE(agent->HasArrived());
}

// The crowd steps at its own rate whatever the frames: short frames show the agent gliding
// between steps, and one long frame (a time warp) covers the same ground in fewer, longer steps.
TEST_F(NavWorldTest, TheCrowdStepsAtItsOwnRateAndAgentsGlideBetweenSteps) {
  ASSERT_GT(World->CrowdStepSeconds, 0);
  // Slow walkers on straight lines in the left room.
  NavMeshAgent* a = MakeAgent({3, 0, 15});
  NavMeshAgent* warped = MakeAgent({3, 0, 17}, "Warped");
  a->Speed = warped->Speed = 1.5f;
  Eng.Step(kDt);
  ASSERT_TRUE(a->SetDestination({13, 0, 15}));
  ASSERT_TRUE(warped->SetDestination({13, 0, 17}));
  StepUntil([] { return false; }, 30);  // up to speed
  long steps = World->CrowdSteps();
  float x = a->GetTransform().Position().x;
  const float frame = 1.0f / 120.0f;  // shorter than a step: most frames have none
  for (int i = 0; i < 120; ++i) {
    Eng.Step(frame);
    float now = a->GetTransform().Position().x;
    EXPECT_GT(now, x + 0.002f) << "frame " << i << ": the agent glides between the crowd's steps";
    x = now;
  }
  EXPECT_NEAR(double(World->CrowdSteps() - steps), 1.0 / World->CrowdStepSeconds, 1.0);

  // Two seconds at once (longer than the engine lets a frame be): a capped number of steps, no
  // time lost. What is shown trails the crowd by up to one of those steps.
  x = warped->GetTransform().Position().x;
  steps = World->CrowdSteps();
  World->Step(2.0f);
  EXPECT_EQ(World->CrowdSteps() - steps, NavigationWorld::kMaxCrowdStepsPerFrame);
  const float longStep = 2.0f / float(NavigationWorld::kMaxCrowdStepsPerFrame);
  EXPECT_NEAR(warped->GetTransform().Position().x - x, 2.0f * warped->Speed, longStep * warped->Speed + 0.1f);
}

TEST_F(NavWorldTest, StoppingDistanceArrivesEarlyAndIsStoppedHolds) {
  NavMeshAgent* a = MakeAgent({3, 0, 15});
  a->StoppingDistance = 2.0f;
  Eng.Step(kDt);
  ASSERT_TRUE(a->SetDestination({10, 0, 15}));
  a->SetIsStopped(true);
  StepUntil([] { return false; }, 30);
  EXPECT_LT(Distance(a->GetTransform().Position(), {3, 0, 15}), 0.3f) << "a stopped agent stays";
  EXPECT_FALSE(a->HasArrived());
  a->SetIsStopped(false);
  ASSERT_GE(StepUntil([&] { return a->HasArrived(); }, 30 * 10), 0);
  float left = Distance(a->GetTransform().Position(), {10, 0, 15});
  EXPECT_GT(left, 1.0f);
  EXPECT_LT(left, 2.5f);
}

TEST_F(NavWorldTest, DestinationOffTheMeshOrAgentOffTheMeshIsRefused) {
  NavMeshAgent* a = MakeAgent({3, 0, 15});
  Eng.Step(kDt);
  EXPECT_FALSE(a->SetDestination({3, 20, 15}));
  EXPECT_FALSE(a->HasDestination());
  NavMeshAgent* lost = MakeAgent({100, 0, 100}, "Lost");
  Eng.Step(kDt);
  EXPECT_FALSE(lost->IsOnNavMesh());
  EXPECT_FALSE(lost->SetDestination({3, 0, 3}));
  // Warped onto the mesh, it can walk.
  lost->GetTransform().SetPosition({5, 0, 5});
  Eng.Step(kDt);
  EXPECT_TRUE(lost->IsOnNavMesh());
  EXPECT_TRUE(lost->SetDestination({3, 0, 3}));
}

TEST_F(NavWorldTest, PlacedObstacleIsWalkedAroundAndRemovingItOpensTheWay) {
  const Vec3 from{18, 0, 4}, to{27, 0, 4};
  std::vector<Vec3> path;
  ASSERT_TRUE(World->CalculatePath(from, to, path));
  float straight = NavMesh::PathLength(path);

  Walker* w = MakeWalker(from, to);
  auto* agent = w->GetComponent<NavMeshAgent>();
  StepUntil([] { return false; }, 10);  // under way
  NavObstacleBox shelf{{22.5f, 1, 4}, {0.4f, 1, 2.0f}, 15.0f};
  NavMeshObstacle* obstacle = MakeObstacle(shelf);
  Eng.Step(kDt);
  ASSERT_TRUE(World->CalculatePath(from, to, path));
  EXPECT_GT(NavMesh::PathLength(path), straight + 0.5f);
  int frames = StepUntil([&] { return w->Arrived; }, 30 * 20, [&] {
    ASSERT_FALSE(test::InsideBox(shelf, agent->GetTransform().Position())) << "walked into the shelf";
  });
  ASSERT_GE(frames, 0);

  // Take the shelf away and walk back through where it stood.
  obstacle->GetGameObject()->SetActive(false);
  Eng.Step(kDt);
  ASSERT_TRUE(World->CalculatePath(from, to, path));
  EXPECT_NEAR(NavMesh::PathLength(path), straight, 0.05f);
  w->Arrived = false;
  w->Goal = from;
  w->StartRoutine(w->Walk());
  bool crossed = false;
  ASSERT_GE(StepUntil([&] { return w->Arrived; }, 30 * 20, [&] {
    if (test::InsideBox(shelf, agent->GetTransform().Position())) crossed = true;
  }), 0);
  EXPECT_TRUE(crossed);

  // Moving an obstacle restamps it: put it back, turned, elsewhere on the way.
  obstacle->GetGameObject()->SetActive(true);
  obstacle->GetTransform().SetPosition({21, 1, 4});
  Eng.Step(kDt);
  EXPECT_EQ(World->Mesh().ObstacleCount(), 1);
  ASSERT_TRUE(World->CalculatePath(from, to, path));
  EXPECT_GT(NavMesh::PathLength(path), straight + 0.5f);
}

// Standing shelves cost nothing; one shaken by a few millimetres keeps its stamp; one carried
// has its obstacle off on the way (the spot it left is open) and is stamped once where it is
// put down.
TEST_F(NavWorldTest, ObstaclesAreStampedOnlyWhenTheyMoveOrComeBack) {
  const Vec3 from{18, 0, 4}, to{27, 0, 4};
  std::vector<Vec3> path;
  ASSERT_TRUE(World->CalculatePath(from, to, path));
  float straight = NavMesh::PathLength(path);
  NavMeshObstacle* shelf = MakeObstacle({{22.5f, 1, 4}, {0.4f, 1, 2.0f}, 0});
  MakeObstacle({{5, 1, 15}, {0.4f, 1, 1}, 0});
  Eng.Step(kDt);
  long stamped = World->StampCount();
  EXPECT_EQ(stamped, 2);
  for (int i = 0; i < 10; ++i) Eng.Step(kDt);
  shelf->GetTransform().SetPosition({22.5f, 1, 4.004f});
  shelf->GetTransform().SetEulerAngles({0, 0.2f, 0});
  Eng.Step(kDt);
  EXPECT_EQ(World->StampCount(), stamped);

  shelf->SetEnabled(false);  // picked up
  for (int i = 0; i < 20; ++i) {
    shelf->GetTransform().SetPosition({22.5f, 1, 4 + float(i) * 0.3f});
    Eng.Step(kDt);
  }
  ASSERT_TRUE(World->CalculatePath(from, to, path));
  EXPECT_NEAR(NavMesh::PathLength(path), straight, 0.05f);
  EXPECT_EQ(World->StampCount(), stamped);
  shelf->GetTransform().SetPosition({20, 1, 4});
  shelf->GetTransform().SetEulerAngles({0, 30, 0});
  shelf->SetEnabled(true);  // put down
  Eng.Step(kDt);
  Eng.Step(kDt);
  EXPECT_EQ(World->StampCount(), stamped + 1);
  ASSERT_TRUE(World->CalculatePath(from, to, path));
  EXPECT_GT(NavMesh::PathLength(path), straight + 0.5f);
}

TEST_F(NavWorldTest, LongTurnedWallIsWalkedAroundWholeAndFollowsItsObject) {
  // A 12 m wall across the right room, turned so that it reaches the outer wall at x = 30 and
  // leaves a gap of about 3 m at the middle wall.
  NavObstacleBox wall{{24, 1, 10}, {0.15f, 1, 6}, 75};
  NavMeshObstacle* obstacle = MakeObstacle(wall);
  Walker* w = MakeWalker({24, 0, 3}, {24, 0, 17});
  auto* agent = w->GetComponent<NavMeshAgent>();
  Eng.Step(kDt);
  EXPECT_GT(World->Mesh().ObstaclePieceCount(), 1);
  bool throughGap = false;
  ASSERT_GE(StepUntil([&] { return w->Arrived; }, 30 * 30, [&] {
    Vec3 p = agent->GetTransform().Position();
    ASSERT_FALSE(test::InsideBox(wall, p)) << "walked through the wall at " << p.x << ", " << p.z;
    if (p.x < 18.2f && std::abs(p.z - 10) < 2) throughGap = true;
  }), 0);
  EXPECT_TRUE(throughGap);

  // Moved along x, the wall closes that gap and opens one at the outer wall.
  obstacle->GetTransform().SetPosition({21, 1, 10});
  NavObstacleBox moved = wall;
  moved.Center.x = 21;
  Eng.Step(kDt);
  EXPECT_EQ(World->Mesh().ObstacleCount(), 1);
  std::vector<Vec3> path;
  ASSERT_TRUE(World->CalculatePath({24, 0, 17}, {24, 0, 3}, path));
  bool otherGap = false;
  for (size_t i = 1; i < path.size(); ++i)
    for (float t = 0; t <= 1.0f; t += 0.01f) ASSERT_FALSE(test::InsideBox(moved, Lerp(path[i - 1], path[i], t)));
  for (Vec3 c : path) otherGap = otherGap || c.x > 26.8f;
  EXPECT_TRUE(otherGap);

  obstacle->GetGameObject()->SetActive(false);
  Eng.Step(kDt);
  EXPECT_EQ(World->Mesh().ObstaclePieceCount(), 0);
  ASSERT_TRUE(World->CalculatePath({24, 0, 17}, {24, 0, 3}, path));
  EXPECT_NEAR(NavMesh::PathLength(path), 14.0f, 0.05f);
}

TEST_F(NavWorldTest, TwentyAgentsSentToNearbyGoalsAllArrive) {
  std::vector<Walker*> walkers;
  for (int i = 0; i < 20; ++i) {
    Vec3 start{2.0f + float(i % 5) * 1.0f, 0, 13.0f + float(i / 5) * 1.0f};
    // Goals a metre apart in a block: agents crowd each other on the way in.
    Vec3 goal{23.0f + float(i % 4) * 1.0f, 0, 13.0f + float(i / 4) * 1.0f};
    walkers.push_back(MakeWalker(start, goal));
  }
  int frames = StepUntil([&] {
    for (Walker* w : walkers)
      if (!w->Arrived) return false;
    return true;
  }, 30 * 60);
  int arrived = 0;
  for (Walker* w : walkers) arrived += w->Arrived ? 1 : 0;
  EXPECT_EQ(arrived, 20);
  EXPECT_GE(frames, 0);
  EXPECT_LT(frames, 30 * 40);
}

TEST_F(NavWorldTest, AgentThatArrivedDoesNotBlockAnotherGoingPast) {
  // One agent stands in the gap's middle; another must get through it.
  Walker* first = MakeWalker({13, 0, 4}, {15, 0, 4});
  ASSERT_GE(StepUntil([&] { return first->Arrived; }, 30 * 10), 0);
  Walker* second = MakeWalker({10, 0, 4}, {20, 0, 4});
  EXPECT_GE(StepUntil([&] { return second->Arrived; }, 30 * 15), 0);
  EXPECT_LT(Distance(second->GetTransform().Position(), {20, 0, 4}), 1.2f);
}

TEST(NavSceneInput, SceneSurfacesAndStaticObstaclesBuildTheMesh) {
  Engine eng;
  eng.AddSystem(std::make_unique<NavigationWorld>());
  NavigationWorld* world = NavigationWorld::Current();
  Scene& scene = eng.GetScene();
  // A floor slab scaled up from a unit box, and a turned static shelf.
  GameObject* floor = scene.CreateObject("Floor");
  floor->GetTransform().SetPosition({10, -0.05f, 5});
  floor->GetTransform().SetLocalScale({20, 1, 10});
  auto* surf = floor->AddComponent<NavMeshSurface>();
  surf->Size = {1, 0.1f, 1};
  GameObject* shelfGo = scene.CreateObject("Shelf");
  shelfGo->GetTransform().SetPosition({10, 1, 5});
  shelfGo->GetTransform().SetEulerAngles({0, 90, 0});
  auto* shelf = shelfGo->AddComponent<NavMeshObstacle>();
  shelf->Size = {6, 2, 0.5f};  // turned: long along z
  shelf->Static = true;
  NavBuildInput in = CollectNavBuildInput(scene);
  ASSERT_EQ(in.Walkable.size(), 1u);
  ASSERT_EQ(in.Obstacles.size(), 1u);
  EXPECT_NEAR(in.Walkable[0].Vertices[2].x, 20, 1e-3);
  EXPECT_NEAR(in.Walkable[0].Vertices[2].y, 0, 1e-3);
  ASSERT_TRUE(world->BuildFromScene(scene));
  EXPECT_EQ(world->Mesh().ObstacleCount(), 0) << "static obstacles are baked, not stamped";
  Vec3 out;
  ASSERT_TRUE(world->SamplePosition({10, 0, 5}, 3, out));
  EXPECT_GT(std::abs(out.x - 10), 0.25f + 0.2f);
  std::vector<Vec3> path;
  ASSERT_TRUE(world->CalculatePath({5, 0, 5}, {15, 0, 5}, path));
  EXPECT_GT(NavMesh::PathLength(path), 10.5f);
  // Disabling a baked obstacle leaves the mesh as it was.
  shelfGo->SetActive(false);
  eng.Step(kDt);
  ASSERT_TRUE(world->CalculatePath({5, 0, 5}, {15, 0, 5}, path));
  EXPECT_GT(NavMesh::PathLength(path), 10.5f);
}

}  // namespace
