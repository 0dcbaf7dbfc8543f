// The game's store drawn at 1280x720 in the day (sunlight only) and in the evening with the
// ceiling lamps on (the lamps nearest the eye reach the view), frame by frame in one run: each
// iteration draws one day frame and one evening frame and the ratio counter is their mean times'
// ratio, so a busy machine weighs on both alike. Lamps per pixel are the quality level's (the
// nearest the eye first): once at Medium, the game's default (6), once at High (8). Meant for
// software GL on two cores:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/bench_store_lights
#include <benchmark/benchmark.h>
#include <osg/GL>

#include <chrono>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Log.h"
#include "game/days/DayCycleManager.h"
#include "render/Window.h"
#include "tests/render/GameStoreViews.h"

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

void BM_StoreDayAgainstEvening(benchmark::State& state) {
  tw::render::Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  tw::render::views::GameStore store(*window);
  if (!store.Ok()) {
    state.SkipWithError(store.Error().c_str());
    return;
  }
  tw::RenderQuality::Select(int(state.range(0)));
  store.SetHour(10.0f);
  store.SetView({0, 0, 1.6f}, 0);
  auto* day = tillwick::DayCycleManager::Instance();
  auto frame = [&](bool evening) {
    if (day) day->SetCurrentTime((evening ? 19.0f : 10.0f) * 3600.0f - 8.0f * 3600.0f);
    store.SetCeilingLights(evening);
    store.Frames(1);
    glFinish();
  };
  frame(true);  // compile what the evening needs before timing
  frame(false);
  using Clock = std::chrono::steady_clock;
  double dayMs = 0, eveningMs = 0;
  size_t lights = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    frame(false);
    auto t1 = Clock::now();
    frame(true);
    auto t2 = Clock::now();
    lights = store.Render().Renderer().Stats().Lights;
    dayMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    eveningMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  double n = double(state.iterations());
  state.counters["day_ms"] = dayMs / n;
  state.counters["evening_ms"] = eveningMs / n;
  state.counters["ratio"] = dayMs > 0 ? eveningMs / dayMs : 0;
  state.counters["evening_lights"] = double(lights);
  state.counters["lights_per_pixel"] = double(tw::RenderQuality::Current().LightsPerPixel);
}
BENCHMARK(BM_StoreDayAgainstEvening)
    ->ArgName("quality")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5.0);

}  // namespace

int main(int argc, char** argv) {
  tw::Log::SetStderrLevel(tw::LogLevel::WARNING);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
