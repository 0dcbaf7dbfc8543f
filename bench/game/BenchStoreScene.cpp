// Queries in the authored store, built the way the game builds it: the player's crosshair ray and
// its ground probe, with every fixture, wall and lamp of "Main Scene" in the world.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Layers.h"
#include "game/GameStart.h"

namespace {

// Starts the whole game on a temporary save folder named after the process id, steps it ten
// frames, then fixes the two points the queries start from. Each benchmark builds its own Store
// before its timed loop, so start-up stays out of the measured time, and the destructor removes
// the folder before the next case reuses the name.
struct Store {
  tw::Engine Engine;
  std::filesystem::path Saves = std::filesystem::temp_directory_path() / ("tw_bench_" + std::to_string(::getpid()));
  tw::Vec3 Eye;
  tw::Vec3 Feet;
  Store() {
    std::filesystem::create_directories(Saves);
    tillwick::GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.DataDir = Saves.string();
    options.Scene = "Main Scene";
    std::string error;
    if (!tillwick::StartGame(Engine, options, error)) {
      std::fprintf(stderr, "bench: %s\n", error.c_str());
      std::exit(1);
    }
    for (int i = 0; i < 10; ++i) Engine.Step(1 / 60.f);
    tw::GameObject* start = Engine.GetScene().Find("PlayerStart");
    // With no PlayerStart in the scene, both points fall back to the world origin and its eye
    // height, and the cases still run.
    Feet = start ? start->GetTransform().Position() : tw::Vec3{};
    Eye = Feet + tw::Vec3{0, 1.6f, 0};
  }
  ~Store() { std::filesystem::remove_all(Saves); }
};

void BM_CrosshairRayInMainScene(benchmark::State& state) {
  Store store;
  auto* physics = tw::PhysicsWorld::Current();
  tw::LayerMask mask = tw::Layers::Mask({"Default", "Interactable"});
  for (auto _ : state) {
    tw::RaycastHit hit;
    // The ray follows the world's forward axis, whatever way the player faces; DoNotOptimize keeps
    // the unused result from being optimised away.
    benchmark::DoNotOptimize(physics->Raycast(store.Eye, tw::Vec3::Forward(), 3.0f, mask, false, hit));
  }
}
BENCHMARK(BM_CrosshairRayInMainScene);

void BM_GroundProbeInMainScene(benchmark::State& state) {
  Store store;
  auto* physics = tw::PhysicsWorld::Current();
  tw::LayerMask mask = tw::Layers::Mask({"Default", "Ground"});
  // The sphere's lowest point is 0.14 - 0.2 = -0.06, just under the feet, so it overlaps a floor
  // at foot height.
  for (auto _ : state)
    benchmark::DoNotOptimize(physics->CheckSphere(store.Feet + tw::Vec3{0, 0.14f, 0}, 0.2f, mask, false));
}
BENCHMARK(BM_GroundProbeInMainScene);

void BM_FrameOfMainScene(benchmark::State& state) {
  Store store;
  for (auto _ : state) store.Engine.Step(1 / 60.f);
}
BENCHMARK(BM_FrameOfMainScene);

}  // namespace

BENCHMARK_MAIN();
