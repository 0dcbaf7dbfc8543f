// Crowd stepping and run-time obstacle stamping on the code-built test level.
#include <benchmark/benchmark.h>

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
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
