// Frame cost of the renderer with 5,000 products against the same store empty, in one run.
// Needs a GL context: run under a display (xvfb-run); without one every case skips.
#include <benchmark/benchmark.h>
#include <SDL.h>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "render/RenderSystem.h"
#include "render/Window.h"
#include "tests/render/DemoScene.h"

namespace {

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

void RunFrames(benchmark::State& state, int products) {
  tw::render::Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  tw::Engine engine;
  engine.SetSceneBuilder([products](tw::Scene& scene, const std::string&) {
    if (products > 0)
      tw::render::demo::BuildStore(scene, products);
    else
      tw::render::demo::BuildEmpty(scene);
    return true;
  });
  auto render = std::make_unique<tw::render::RenderSystem>(engine, *window);
  tw::render::RenderSystem* rs = render.get();
  engine.AddSystem(std::move(render), 1000);
  engine.LoadScene("Bench");
  engine.Step(1.0f / 60.0f);  // first frame builds the graph and compiles shaders
  for (auto _ : state) {
    window->PollEvents();
    engine.Step(1.0f / 60.0f);
  }
  const tw::render::RenderStats& s = rs->Renderer().Stats();
  state.counters["shapes"] = double(s.Shapes);
  state.counters["batches"] = double(s.Batches);
  state.counters["draw_calls"] = double(s.DrawCalls);
}

void BM_FrameEmptyStore(benchmark::State& state) { RunFrames(state, 0); }
void BM_FrameStore5000Products(benchmark::State& state) { RunFrames(state, 5000); }

// The renderer's own scan of a still scene, without GL: what every frame pays on the CPU.
void BM_SyncStillStore5000Products(benchmark::State& state) {
  tw::Scene scene{"Bench"};
  tw::render::demo::BuildStore(scene, 5000);
  tw::render::SceneRenderer renderer;
  renderer.Sync(scene);
  for (auto _ : state) renderer.Sync(scene);
  state.counters["shapes"] = double(renderer.Stats().Shapes);
}

// The frame time is the Time column; the counters say what was drawn.
BENCHMARK(BM_SyncStillStore5000Products)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameEmptyStore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameStore5000Products)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  tw::Log::SetStderrLevel(tw::LogLevel::WARNING);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
