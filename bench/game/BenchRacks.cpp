// A store of 10 storage racks, 6 slots each, built from a save the way the game loads one and
// stocked through the console as the player racks boxes: the frame with 480 racked boxes (8 per
// slot) against the same racks empty, and the restockers' query for room over the 60 slots.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/GameStart.h"
#include "game/stock/Box.h"
#include "game/stock/Rack.h"
#include "game/stock/RackManager.h"
#include "game/stock/RackSlot.h"

namespace {

constexpr int kRacks = 10;

struct RackedStore {
  tw::Engine Engine;
  std::filesystem::path Saves = std::filesystem::temp_directory_path() / ("tw_bench_racks_" + std::to_string(::getpid()));
  explicit RackedStore(int boxesPerSlot) {
    std::filesystem::create_directories(Saves);
    nlohmann::json records = nlohmann::json::array();
    for (int i = 0; i < kRacks; ++i) {
      nlohmann::json slots = nlohmann::json::array();
      for (int s = 0; s < 6; ++s) slots.push_back({{"RackedBoxDatas", nlohmann::json::array()}, {"ProductID", -1}, {"BoxID", -1}});
      // Rows over the shop floor: where they stand does not matter here.
      float x = -7.0f + 2.4f * float(i % 5), z = 2.0f + 2.0f * float(i / 5);
      records.push_back({{"Transform", {{"Position", {{"x", x}, {"y", 0}, {"z", z}}},
                                        {"Rotation", {{"x", 0}, {"y", 1}, {"z", 0}, {"w", 0}}}}},
                         {"RackSlots", slots},
                         {"FurnitureID", 6}});
    }
    nlohmann::json save = {{"Progression", {{"RackDatas", records}, {"DisplayDatas", nlohmann::json::array()}}},
                           {"Onboarding", {{"Step", 18}}}};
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
    if (boxesPerSlot > 0)
      for (int r = 0; r < kRacks; ++r)
        for (int s = 0; s < 6; ++s) {
          std::string line = "racks.fill " + std::to_string(r) + " " + std::to_string(s) + " 1 " + std::to_string(boxesPerSlot);
          if (!tw::CommandRegistry::Get().Execute(line).Ok) {
            std::fprintf(stderr, "bench: %s failed\n", line.c_str());
            std::exit(1);
          }
        }
    // The boxes slide in and their colliders come back; still bodies fall asleep after 2 s.
    for (int i = 0; i < 300; ++i) Engine.Step(1 / 60.f);
  }
  ~RackedStore() { std::filesystem::remove_all(Saves); }
  tillwick::RackManager& Racks() { return *tillwick::RackManager::Instance(); }
};

void StepStore(benchmark::State& state, int boxesPerSlot) {
  RackedStore store(boxesPerSlot);
  int boxes = 0;
  for (tillwick::Rack* rack : store.Racks().Racks())
    for (tillwick::RackSlot* slot : rack->Slots()) boxes += slot->BoxCount();
  state.counters["racks"] = double(store.Racks().Racks().size());
  state.counters["boxes"] = double(boxes);
  for (auto _ : state) store.Engine.Step(1 / 60.f);
  // Racked boxes are off the per-frame lists.
  int updating = 0;
  for (tillwick::Rack* rack : store.Racks().Racks())
    for (tillwick::RackSlot* slot : rack->Slots())
      for (tillwick::Box* box : slot->Boxes()) updating += box->Updating();
  state.counters["updating"] = double(updating);
}
void BM_StepStoreWith480RackedBoxes(benchmark::State& state) { StepStore(state, 8); }
void BM_StepStoreWithEmptyRacks(benchmark::State& state) { StepStore(state, 0); }
BENCHMARK(BM_StepStoreWith480RackedBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepStoreWithEmptyRacks)->Unit(benchmark::kMillisecond);

// The slowest answers: every slot full of product 1, so room for it is found nowhere (both passes
// walk all 60 slots), and room for another product neither.
void BM_RackSlotThatHasSpaceForOver10FullRacks(benchmark::State& state) {
  RackedStore store(8);
  tillwick::RackManager& racks = store.Racks();
  int product = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(racks.GetRackSlotThatHasSpaceFor(product, 7));
    product = product == 1 ? 5 : 1;
  }
}
BENCHMARK(BM_RackSlotThatHasSpaceForOver10FullRacks)->Unit(benchmark::kNanosecond);

}  // namespace
