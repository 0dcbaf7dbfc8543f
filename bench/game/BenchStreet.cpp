// The street at its busiest against the still store, headless, in one run: the frame with the
// cap of walkers and both lanes full of cars, and the same frame with the street switched off.
#include <benchmark/benchmark.h>

#include "bench/game/StreetBench.h"

namespace {

using tillwick::bench::Street;
using tillwick::bench::StreetScene;

void RunFrames(benchmark::State& state, Street street) {
  tw::Log::SetStderrLevel(tw::LogLevel::WARNING);
  StreetScene scene;
  tw::Engine engine;
  tw::InstallSystems(engine);
  scene.Load(engine);
  StreetScene::Prepare(engine, street, 1 / 60.f);
  double walkers = 0, cars = 0;
  for (auto _ : state) {
    engine.Step(1 / 60.f);
    walkers += street == Street::BUSY ? StreetScene::Walkers() : 0;
    cars += street == Street::BUSY ? StreetScene::Cars() : 0;
  }
  state.counters["walkers"] = walkers / double(state.iterations());
  state.counters["cars"] = cars / double(state.iterations());
}

void BM_FrameOfStillStreet(benchmark::State& state) { RunFrames(state, Street::OFF); }
void BM_FrameOfBusyStreet(benchmark::State& state) { RunFrames(state, Street::BUSY); }

BENCHMARK(BM_FrameOfStillStreet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOfBusyStreet)->Unit(benchmark::kMillisecond);

}  // namespace
