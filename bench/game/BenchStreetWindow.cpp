// The street's cost in a real window: frames of "Main Scene" with the street at its busiest
// against the same view with the street switched off, in one run; seen from where the game puts
// the player (facing the shop) and from the shop door looking out along the street. Needs a GL
// context: run under a display (xvfb-run); without one every case skips.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/StreetBench.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

namespace {

using tillwick::bench::Street;
using tillwick::bench::StreetScene;
using tillwick::bench::View;

tw::render::Window* SharedWindow() {
  static tw::render::Window* window = [] {
    auto* w = new tw::render::Window;
    tw::render::WindowOptions o;
    o.VSync = false;
    o.Width = 1280;
    o.Height = 720;
    if (!w->Open(o)) {
      delete w;
      return static_cast<tw::render::Window*>(nullptr);
    }
    return w;
  }();
  return window;
}

void RunFrames(benchmark::State& state, Street street, View view) {
  tw::render::Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  StreetScene scene;
  tw::Engine engine;
  tw::InstallSystems(engine);
  scene.Load(engine);
  // The street fills up headless; drawing starts once it is as busy as it gets.
  StreetScene::Prepare(engine, street, 1 / 60.f, view);
  auto render = std::make_unique<tw::render::RenderSystem>(engine, *window);
  tw::render::RenderSystem* rs = render.get();
  engine.AddSystem(std::move(render), 1000);
  for (int i = 0; i < 5; ++i) {
    window->PollEvents();
    engine.Step(1 / 60.f);  // the first frames build the graph and compile shaders
  }
  for (auto _ : state) {
    window->PollEvents();
    engine.Step(1 / 60.f);
  }
  state.counters["shapes"] = double(rs->Renderer().Stats().Shapes);
  state.counters["draw_calls"] = double(rs->Renderer().Stats().DrawCalls);
  state.counters["walkers"] = street == Street::BUSY ? StreetScene::Walkers() : 0;
  state.counters["cars"] = street == Street::BUSY ? StreetScene::Cars() : 0;
}

void BM_WindowFrameOfEmptyStreet(benchmark::State& state) { RunFrames(state, Street::OFF, View::START); }
void BM_WindowFrameOfBusyStreet(benchmark::State& state) { RunFrames(state, Street::BUSY, View::START); }
void BM_WindowFrameOfEmptyStreetFromTheDoor(benchmark::State& state) { RunFrames(state, Street::OFF, View::DOOR); }
void BM_WindowFrameOfBusyStreetFromTheDoor(benchmark::State& state) { RunFrames(state, Street::BUSY, View::DOOR); }

BENCHMARK(BM_WindowFrameOfEmptyStreet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowFrameOfBusyStreet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowFrameOfEmptyStreetFromTheDoor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowFrameOfBusyStreetFromTheDoor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  tw::Log::SetStderrLevel(tw::LogLevel::WARNING);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
