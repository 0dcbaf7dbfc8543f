// A whole game day of "Main Scene", headless at the default step of 1/60 s with the store open,
// against the real time it stands for: the speed of time-warped runs and the cost of a frame of
// the game as it plays. Once as the game plays it (the street's walkers and cars about), once with
// the street switched off, which leaves the store's own cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameStart.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreStatus.h"

namespace {

void BM_WholeDayInMainScene(benchmark::State& state) {
  auto saves = std::filesystem::temp_directory_path() / ("tw_bench_day_" + std::to_string(::getpid()));
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    tillwick::SaveManager::SetDataFolder(saves.string());
    tw::Engine engine;
    tw::InstallSystems(engine);
    auto& content = tw::ContentLibrary::Get();
    std::string error;
    engine.SetSceneBuilder([&](tw::Scene& s, const std::string& n) { return content.BuildScene(s, n, error); });
    if (!engine.LoadScene("Main Scene")) {
      state.SkipWithError(("cannot build Main Scene: " + error).c_str());
      return;
    }
    if (state.range(0) == 0)
      for (const char* name : {"StreetLife", "CarLanes"})
        if (tw::GameObject* o = engine.GetScene().Find(name)) o->SetActive(false);
    engine.Step(1 / 60.f);
    tillwick::StoreStatus::Instance()->SetIsOpen(true);
    auto* day = tillwick::DayCycleManager::Instance();
    day->StartDayCycle();  // the tutorial would wait for its first customer
    state.ResumeTiming();

    auto start = std::chrono::steady_clock::now();
    long frames = 0;
    double game = 0;
    while (!day->EndOfDay() && frames < 200000) {
      engine.Step(1 / 60.f);
      game += tw::Time::DeltaTime();
      ++frames;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    state.PauseTiming();
    state.counters["frames"] = double(frames);
    state.counters["game_s"] = game;
    state.counters["x_realtime"] = game / wall;
    state.counters["us_per_frame"] = wall * 1e6 / double(frames);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(saves);
}
BENCHMARK(BM_WholeDayInMainScene)->ArgName("street")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  tw::Log::SetStderrLevel(tw::LogLevel::WARNING);
  // The game's own content start-up: components, prefabs, catalogue and the display templates
  // built from it.
  std::string error;
  if (!tillwick::LoadGameContent(TW_CONTENT_DIR, error)) {
    tw::Log::Error("cannot load the content: " + error);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
