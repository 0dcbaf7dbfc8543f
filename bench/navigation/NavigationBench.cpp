// Crowd stepping, run-time obstacle stamping and the per-frame cost of still obstacles on the
// code-built test level.
#include <benchmark/benchmark.h>

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/navigation/TestLevel.h"

using namespace tw;

static void BM_CrowdUpdate100Agents(benchmark::State& state) {
  NavMesh mesh;
  NavBuildInput in = test::MakeTestLevel();
  in.Settings.MaxAgents = 128;
  mesh.Build(in);
  NavCrowd crowd(mesh);
  crowd.Init();
  std::vector<int> ids;
  for (int i = 0; i < 100; ++i) {
    int id = crowd.AddAgent({1.5f + float(i % 10) * 1.2f, 0, 1.5f + float(i / 10) * 1.7f}, {});
    crowd.SetTarget(id, {28.5f - float(i % 10) * 1.0f, 0, 1.5f + float(i / 10) * 1.7f});
    ids.push_back(id);
  }
  for (int i = 0; i < 30; ++i) crowd.Update(1.0f / 30);  // paths planned, everyone walking
  for (auto _ : state) crowd.Update(1.0f / 60);
}
BENCHMARK(BM_CrowdUpdate100Agents)->Unit(benchmark::kMicrosecond);

static void BM_ObstacleAddAndUpdate(benchmark::State& state) {
  NavMesh mesh;
  mesh.Build(test::MakeTestLevel());
  for (auto _ : state) {
    unsigned id = mesh.AddObstacle({{22, 1, 10}, {0.4f, 1, 2}, 0});
    mesh.UpdateObstacles();
    state.PauseTiming();
    mesh.RemoveObstacle(id);
    mesh.UpdateObstacles();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ObstacleAddAndUpdate)->Unit(benchmark::kMicrosecond);

// A navigation world of the engine with n still run-time obstacles (fixtures placed in the
// store), stepped as every frame steps it: what standing furniture costs a frame.
static void BM_StepWithStillObstacles(benchmark::State& state) {
  Engine engine;
  auto owned = std::make_unique<NavigationWorld>();
  NavigationWorld* world = owned.get();
  engine.AddSystem(std::move(owned));
  world->Build(test::MakeTestLevel());
  Scene& scene = engine.GetScene();
  int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* o = scene.CreateObject("Fixture");
    // A grid over both rooms, clear of the walls.
    o->GetTransform().SetPosition({1.0f + float(i % 20) * 1.4f, 0.5f, 1.0f + float(i / 20) * 1.8f});
    o->GetTransform().SetEulerAngles({0, float(i % 4) * 22.5f, 0});
    auto* obstacle = o->AddComponent<NavMeshObstacle>();
    obstacle->Size = {0.4f, 1.0f, 0.4f};
  }
  for (int i = 0; i < 3; ++i) world->Step(1.0f / 60);  // every obstacle stamped
  for (auto _ : state) world->Step(1.0f / 60);
  state.counters["obstacles"] = double(n);
}
BENCHMARK(BM_StepWithStillObstacles)->ArgName("obstacles")->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);
