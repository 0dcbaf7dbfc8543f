// Boxes lying in the store, built from a save the way the game loads one: the frame with 300
// closed boxes at rest on the shop floor against the same store without boxes, and opening a
// full box whose units come from a warm pool.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "game/GameStart.h"
#include "game/stock/Box.h"
#include "game/stock/InventoryManager.h"

namespace {

struct BoxedStore {
  tw::Engine Engine;
  std::filesystem::path Saves = std::filesystem::temp_directory_path() / ("tw_bench_boxes_" + std::to_string(::getpid()));
  explicit BoxedStore(int boxes) {
    std::filesystem::create_directories(Saves);
    nlohmann::json records = nlohmann::json::array();
    for (int i = 0; i < boxes; ++i) {
      // A grid over the shop floor, a hand's breadth apart: each box rests on the floor alone.
      float x = -6.5f + 0.6f * float(i % 20), z = 1.5f + 0.5f * float(i / 20);
      records.push_back({{"Size", 6},
                         {"Transform", {{"Position", {{"x", x}, {"y", 0}, {"z", z}}},
                                        {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}}},
                         {"IsOpen", false},
                         {"ProductID", 1},
                         {"ProductCount", 12}});
    }
    nlohmann::json save = {{"Progression", {{"MysteryBox", true}, {"BoxDatas", records}}}, {"Onboarding", {{"Step", 18}}}};
    std::ofstream(Saves / "01-01-2026-08-00-00.es3") << save.dump();
    tillwick::GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.DataDir = Saves.string();
    options.Scene = "Main Scene";
    std::string error;
    if (!tillwick::StartGame(Engine, options, error)) {
      std::fprintf(stderr, "bench: %s\n", error.c_str());
      std::exit(1);
    }
    // Settled: the boxes have landed and rest.
    for (int i = 0; i < 120; ++i) Engine.Step(1 / 60.f);
  }
  ~BoxedStore() { std::filesystem::remove_all(Saves); }
};

void StepStore(benchmark::State& state, int boxes) {
  BoxedStore store(boxes);
  state.counters["boxes"] = double(store.Engine.GetScene().FindObjectsOfType<tillwick::Box>().size());
  for (auto _ : state) store.Engine.Step(1 / 60.f);
  // Boxes still awake at the end (pushed by walkers, or thrown clear of furniture they overlapped).
  int awake = 0;
  for (tillwick::Box* box : store.Engine.GetScene().FindObjectsOfType<tillwick::Box>())
    if (auto* body = box->GetGameObject()->GetComponent<tw::Rigidbody>(); body && !body->IsSleeping()) ++awake;
  state.counters["awake"] = double(awake);
}
void BM_StepStoreWith300ClosedBoxes(benchmark::State& state) { StepStore(state, 300); }
void BM_StepStoreWithoutBoxes(benchmark::State& state) { StepStore(state, 0); }
BENCHMARK(BM_StepStoreWith300ClosedBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepStoreWithoutBoxes)->Unit(benchmark::kMillisecond);

// The catalogue's fullest box holds 12 units (Crunch Oats); its units return to the pool on
// every close, so each opening takes waiting ones.
void BM_OpenAFullBoxFromAWarmPool(benchmark::State& state) {
  BoxedStore store(1);
  tillwick::Box* box = store.Engine.GetScene().FindObjectsOfType<tillwick::Box>().front();
  for (auto _ : state) {
    state.PauseTiming();
    box->CloseBox(true);
    for (int i = 0; i < 50; ++i) store.Engine.Step(1 / 60.f);
    state.ResumeTiming();
    box->OpenBox();
  }
  state.counters["units"] = double(box->Products().size());
}
BENCHMARK(BM_OpenAFullBoxFromAWarmPool)->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace
