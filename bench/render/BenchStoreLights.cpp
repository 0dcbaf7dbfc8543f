// The game's store drawn at 1280x720 in the day (sunlight only) and in the evening with the
// ceiling lamps on (eight point lights reach the view), in one run: the price of the lamps per
// frame. Meant for software GL on two cores:
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/bench_store_lights
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "engine/runtime/Log.h"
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

void BM_StoreFrame(benchmark::State& state) {
  tw::render::Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  bool evening = state.range(0) != 0;
  tw::render::views::GameStore store(*window);
  if (!store.Ok()) {
    state.SkipWithError(store.Error().c_str());
    return;
  }
  store.SetHour(evening ? 19.0f : 10.0f);
  store.SetCeilingLights(evening);
  store.SetView({0, 0, 1.6f}, 0);
  store.Frames(3);
  // The GL driver draws on threads of its own: the CPU of the whole process says what a frame
  // costs more steadily than the clock on a shared machine.
  auto processCpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  };
  double cpuStart = processCpu();
  for (auto _ : state) store.Frames(1);
  state.counters["process_cpu_ms"] = (processCpu() - cpuStart) * 1e3 / double(std::max<int64_t>(1, state.iterations()));
  const tw::render::RenderStats& s = store.Render().Renderer().Stats();
  state.counters["lights"] = double(s.Lights);
  state.counters["draw_calls"] = double(s.DrawCalls);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreFrame)->ArgName("evening")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  tw::Log::SetStderrLevel(tw::LogLevel::WARNING);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
