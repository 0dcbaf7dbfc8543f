// Frame cost of the renderer: a still store of few and of many products in one run (what the
// scene sync costs when nothing changed), one product moving in a big store, real frames of the
// store with and without 500 price labels, and the sun's shadow map on against off frame by
// frame in one run (the ratio counter). The frames need a GL context: run under a display
// (xvfb-run); without one those cases skip.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <osg/GL>

#include <chrono>
#include <cmath>

#include "engine/graphics/Renderables.h"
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

void RunFrames(benchmark::State& state, int products, int labels) {
  tw::render::Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  tw::Engine engine;
  engine.SetSceneBuilder([products, labels](tw::Scene& scene, const std::string&) {
    if (products > 0)
      tw::render::demo::BuildStore(scene, products);
    else
      tw::render::demo::BuildEmpty(scene);
    if (labels > 0) tw::render::demo::AddPriceLabels(scene, labels);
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
  state.counters["texts"] = double(s.Texts);
  state.counters["text_draw_calls"] = double(s.TextDrawCalls);
}

void BM_FrameEmptyStore(benchmark::State& state) { RunFrames(state, 0, 0); }
void BM_FrameStore5000Products(benchmark::State& state) { RunFrames(state, 5000, int(state.range(0))); }

// The renderer's own look at a still scene, without GL: what every frame pays on the CPU.
void BM_SyncStillStore(benchmark::State& state) {
  tw::Scene scene{"Bench"};
  tw::render::demo::BuildStore(scene, int(state.range(0)));
  tw::render::SceneRenderer renderer;
  renderer.Sync(scene);
  for (auto _ : state) renderer.Sync(scene);
  state.counters["shapes"] = double(renderer.Stats().Shapes);
}

// One product carried through a big store: the sync follows the one that moved.
void BM_SyncStoreOneMoving(benchmark::State& state) {
  tw::Scene scene{"Bench"};
  tw::render::demo::BuildStore(scene, int(state.range(0)));
  tw::GameObject* carried = scene.Find("Product");
  tw::render::SceneRenderer renderer;
  renderer.Sync(scene);
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    carried->GetTransform().SetPosition({std::sin(t), 1.0f, 0.5f});
    renderer.Sync(scene);
  }
}

// The store with its products and a casting sun, every iteration one frame at the top quality
// (shadow map on) and one at the lowest (no shadow map): the ratio counter is their mean
// frame times' ratio, taken side by side so a busy machine weighs on both alike.
void BM_FrameShadowsOnVersusOff(benchmark::State& state) {
  tw::render::Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  tw::RenderQuality::SetLevels({{"Low", 4, 0, 0}, {"High", 8, 2048, 4}});
  tw::Engine engine;
  engine.SetSceneBuilder([](tw::Scene& scene, const std::string&) {
    tw::render::demo::BuildStore(scene, 5000);
    for (tw::Light* l : scene.FindObjectsOfType<tw::Light>())
      if (l->IsSun) l->Shadows = true;
    return true;
  });
  auto render = std::make_unique<tw::render::RenderSystem>(engine, *window);
  tw::render::RenderSystem* rs = render.get();
  engine.AddSystem(std::move(render), 1000);
  engine.LoadScene("Bench");
  using Clock = std::chrono::steady_clock;
  double on = 0, off = 0;
  int lowResolution = -1;
  auto frame = [&](int level) {
    tw::RenderQuality::Select(level);
    window->PollEvents();
    engine.Step(1.0f / 60.0f);
  };
  frame(1);  // compile shaders and make the map before timing
  frame(0);
  for (auto _ : state) {
    auto t0 = Clock::now();
    frame(1);
    glFinish();
    auto t1 = Clock::now();
    frame(0);
    glFinish();
    auto t2 = Clock::now();
    lowResolution = rs->Renderer().Stats().ShadowResolution;
    on += std::chrono::duration<double, std::milli>(t1 - t0).count();
    off += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  double n = double(state.iterations());
  state.counters["shadows_ms"] = on / n;
  state.counters["no_shadows_ms"] = off / n;
  state.counters["ratio"] = off > 0 ? on / off : 0;
  state.counters["low_shadow_texels"] = double(lowResolution);
}

// The frame time is the Time column; the counters say what was drawn.
BENCHMARK(BM_SyncStillStore)->ArgName("units")->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncStoreOneMoving)->ArgName("units")->Arg(500)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEmptyStore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameStore5000Products)->ArgName("labels")->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameShadowsOnVersusOff)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  tw::Log::SetStderrLevel(tw::LogLevel::WARNING);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
