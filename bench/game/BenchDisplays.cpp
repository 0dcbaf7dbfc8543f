// A store of 40 Tall Shelves, 8 slots each, built from a save the way the game loads one: the
// frame with every slot full (7,680 units) against the same store with empty shelves, filling
// one slot with 24 pooled units, and the customers' query over the 320 slots of one product.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Pool.h"
#include "game/GameStart.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/Product.h"
#include "game/stock/ProductPool.h"

namespace {

constexpr int kShelves = 40;

struct ShelvedStore {
  tw::Engine Engine;
  std::filesystem::path Saves =
      std::filesystem::temp_directory_path() / ("tw_bench_displays_" + std::to_string(::getpid()));
  explicit ShelvedStore(int unitsPerSlot) {
    std::filesystem::create_directories(Saves);
    nlohmann::json records = nlohmann::json::array();
    for (int i = 0; i < kShelves; ++i) {
      nlohmann::json slots = nlohmann::json::array();
      for (int s = 0; s < 8; ++s)
        slots.push_back({{"Products", unitsPerSlot > 0 ? nlohmann::json{{"1", unitsPerSlot}} : nlohmann::json::object()},
                         {"ProductPrice", nlohmann::json::object()}});
      // Rows of shelves over the shop floor and beyond: where they stand does not matter here.
      float x = -7.0f + 2.0f * float(i % 8), z = 1.0f + 1.2f * float(i / 8);
      records.push_back({{"Transform", {{"Position", {{"x", x}, {"y", 0}, {"z", z}}},
                                        {"Rotation", {{"x", 0}, {"y", 1}, {"z", 0}, {"w", 0}}}}},
                         {"DisplaySlots", slots},
                         {"FurnitureID", 1}});
    }
    nlohmann::json save = {{"Progression", {{"DisplayDatas", records}}}, {"Onboarding", {{"Step", 18}}}};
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
    for (int i = 0; i < 10; ++i) Engine.Step(1 / 60.f);
  }
  ~ShelvedStore() { std::filesystem::remove_all(Saves); }
  tillwick::DisplayManager& Displays() { return *tillwick::DisplayManager::Instance(); }
};

void StepStore(benchmark::State& state, int unitsPerSlot) {
  ShelvedStore store(unitsPerSlot);
  state.counters["displays"] = double(store.Displays().Displays().size());
  for (auto _ : state) store.Engine.Step(1 / 60.f);
}
void BM_StepStoreWithFullShelves(benchmark::State& state) { StepStore(state, 24); }
void BM_StepStoreWithEmptyShelves(benchmark::State& state) { StepStore(state, 0); }
BENCHMARK(BM_StepStoreWithFullShelves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepStoreWithEmptyShelves)->Unit(benchmark::kMillisecond);

void BM_FillSlotWith24PooledUnits(benchmark::State& state) {
  ShelvedStore store(24);
  tillwick::DisplaySlot* slot = store.Displays().Displays().front()->Slots().front();
  for (auto _ : state) {
    state.PauseTiming();
    // Back to the pool, so the fill takes waiting units as a restocked store does.
    while (tillwick::Product* unit = slot->TakeProductFromDisplay()) tillwick::ProductPool::Return(unit);
    slot->ClearProductData();
    slot->Data()->Products[1] = 24;
    state.ResumeTiming();
    slot->SpawnProduct(1, 24);
  }
}
BENCHMARK(BM_FillSlotWith24PooledUnits)->Unit(benchmark::kMicrosecond);

void BM_FilledSlotsOfOneProduct(benchmark::State& state) {
  ShelvedStore store(24);
  state.counters["registered"] = double(store.Displays().GetDisplaySlots(1, false).size());
  for (auto _ : state) benchmark::DoNotOptimize(store.Displays().GetDisplaySlots(1, true));
}
BENCHMARK(BM_FilledSlotsOfOneProduct);

}  // namespace
