// Boxes lying in the store, built from a save the way the game loads one: the frame with 300
// closed boxes at rest against the same store without boxes, and opening a full box whose units
// come from a warm pool. The boxes stand where a player would leave them: stacks of three on
// floor that is free of fixtures (each stack's column is tested against the store first), in the
// storage room beside the path from its door and, when that is full, on the shop floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "game/GameStart.h"
#include "game/stock/Box.h"
#include "game/street/NPC.h"

namespace {

constexpr int kStackHeight = 3;
constexpr int kSettleSteps = 600;
constexpr uint64_t kSeed = 21;
// Both stores are measured over the same stretch of play (three minutes of the street's life).
constexpr int kMeasuredSteps = 10800;
constexpr float kBoxHeight = 0.26f;  // Crunch Oats' _40x26x26 box, 0.40 along x and 0.26 along z

struct Area {
  float MinX, MaxX, MinZ, MaxZ;
  bool Holds(float x, float z) const { return x >= MinX && x <= MaxX && z >= MinZ && z <= MaxZ; }
};

// Floor a player keeps clear: the path from the storage door (and the door's swing) and the
// marked rack area with room to stand in front of it.
const Area kKeepClear[] = {{-6.2f, -3.8f, 12.2f, 18.0f}, {-4.8f, -2.4f, 16.2f, 18.0f}};

// The stack's footprint with a hand's breadth around it, from just above the floor to above its
// top, meets nothing (walls, fixtures, placing volumes), and the floor lies under all of it.
bool ColumnFree(tw::PhysicsWorld& physics, float x, float z) {
  for (const Area& a : kKeepClear)
    if (a.Holds(x, z)) return false;
  for (float dx : {-0.25f, 0.f, 0.25f})
    for (float dz : {-0.18f, 0.f, 0.18f}) {
      tw::RaycastHit hit;
      if (!physics.Raycast({x + dx, 1.4f, z + dz}, {0, -1, 0}, 2.f, tw::kAllLayers, false, hit) ||
          std::abs(hit.Point.y) > 0.02f)
        return false;
      for (float y = 0.14f; y < kStackHeight * kBoxHeight + 0.2f; y += 0.2f)
        if (physics.CheckSphere({x + dx, y, z + dz}, 0.12f, tw::kAllLayers, true)) return false;
    }
  return true;
}

void WriteSave(const std::filesystem::path& dir, const nlohmann::json& records) {
  std::filesystem::create_directories(dir);
  nlohmann::json save = {{"Progression", {{"MysteryBox", true}, {"BoxDatas", records}}}, {"Onboarding", {{"Step", 18}}}};
  std::ofstream(dir / "01-01-2026-08-00-00.es3") << save.dump();
}

void Start(tw::Engine& engine, const std::filesystem::path& dir, const std::filesystem::path& content) {
  tillwick::GameStartOptions options;
  options.ContentDir = content.string();
  options.DataDir = dir.string();
  options.Scene = "Main Scene";
  std::string error;
  if (!tillwick::StartGame(engine, options, error)) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    std::exit(1);
  }
}

// Floor spots for `stacks` stacks in the box-free store, storage room first.
std::vector<tw::Vec3> FreeStacks(const std::filesystem::path& dir, const std::filesystem::path& content, int stacks) {
  std::vector<tw::Vec3> spots;
  if (stacks <= 0) return spots;
  WriteSave(dir, nlohmann::json::array());
  tw::Engine engine;
  Start(engine, dir, content);
  engine.Step(1 / 60.f);
  tw::PhysicsWorld* physics = tw::PhysicsWorld::Current();
  const Area areas[] = {{-7.6f, -0.2f, 12.3f, 17.9f}, {-7.6f, 7.6f, 0.4f, 11.8f}};
  for (const Area& area : areas)
    for (float z = area.MinZ + 0.18f; z <= area.MaxZ - 0.18f && int(spots.size()) < stacks; z += 0.36f)
      for (float x = area.MinX + 0.25f; x <= area.MaxX - 0.25f && int(spots.size()) < stacks; x += 0.5f)
        if (ColumnFree(*physics, x, z)) spots.push_back({x, 0, z});
  if (int(spots.size()) < stacks) {
    std::fprintf(stderr, "bench: room for %zu stacks of boxes, %d wanted\n", spots.size(), stacks);
    std::exit(1);
  }
  return spots;
}

// Boxes still on the per-frame lists: a box at rest should have left them.
int UpdatingBoxes(tw::Engine& engine) {
  int updating = 0;
  for (tillwick::Box* box : engine.GetScene().FindObjectsOfType<tillwick::Box>()) updating += box->Updating();
  return updating;
}

int AwakeBoxes(tw::Engine& engine) {
  int awake = 0;
  for (tillwick::Box* box : engine.GetScene().FindObjectsOfType<tillwick::Box>())
    if (auto* body = box->GetGameObject()->GetComponent<tw::Rigidbody>(); body && !body->IsSleeping()) ++awake;
  return awake;
}

// The saved records of `boxes` closed boxes of `units` of `product`, stacked on free floor.
nlohmann::json StackedRecords(const std::filesystem::path& dir, const std::filesystem::path& content, int boxes,
                              int product, int units) {
  std::vector<tw::Vec3> stacks = FreeStacks(dir, content, (boxes + kStackHeight - 1) / kStackHeight);
  nlohmann::json records = nlohmann::json::array();
  for (int i = 0; i < boxes; ++i) {
    tw::Vec3 at = stacks[size_t(i / kStackHeight)];
    records.push_back({{"Size", 6},
                       {"Transform", {{"Position", {{"x", at.x}, {"y", kBoxHeight * float(i % kStackHeight)}, {"z", at.z}}},
                                      {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}}},
                       {"IsOpen", false},
                       {"ProductID", product},
                       {"ProductCount", units}});
  }
  return records;
}

struct BoxedStore {
  std::filesystem::path Saves = std::filesystem::temp_directory_path() / ("tw_bench_boxes_" + std::to_string(::getpid()));
  // Laid out in a store of their own before this store's engine exists: the engine systems'
  // current instances are the last ones made, so one made and gone meanwhile would leave this
  // store's walkers off their navigation.
  nlohmann::json Records;
  tw::Engine Engine;
  explicit BoxedStore(int boxes, int product = 1, int units = 12, const std::filesystem::path& content = TW_CONTENT_DIR)
      : Records(StackedRecords(Saves, content, boxes, product, units)) {
    WriteSave(Saves, Records);
    // The street's walkers and cars draw from the one random source: the same seed gives both
    // stores the same street life, whatever ran before.
    tw::Random::Seed(kSeed);
    Start(Engine, Saves, content);
    // Settled: ten seconds of play, the same with or without boxes so that the street's life is
    // at the same point in both; every box has come to rest by then (the bench counts any awake).
    for (int i = 0; i < kSettleSteps; ++i) Engine.Step(1 / 60.f);
  }
  ~BoxedStore() { std::filesystem::remove_all(Saves); }
};

void StepStore(benchmark::State& state, int boxes) {
  BoxedStore store(boxes);
  state.counters["boxes"] = double(store.Engine.GetScene().FindObjectsOfType<tillwick::Box>().size());
  for (auto _ : state) store.Engine.Step(1 / 60.f);
  // Boxes still awake at the end (pushed by walkers, say): each keeps the physics stepping.
  state.counters["awake"] = double(AwakeBoxes(store.Engine));
  state.counters["updating"] = double(UpdatingBoxes(store.Engine));
  // The same street in both stores: as many walkers at the end.
  state.counters["walkers"] = double(store.Engine.GetScene().FindObjectsOfType<tillwick::NPC>().size());
}
void BM_StepStoreWith300ClosedBoxes(benchmark::State& state) { StepStore(state, 300); }
void BM_StepStoreWithoutBoxes(benchmark::State& state) { StepStore(state, 0); }
BENCHMARK(BM_StepStoreWith300ClosedBoxes)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredSteps);
BENCHMARK(BM_StepStoreWithoutBoxes)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredSteps);

// The figure is for a box of 24 units, twice what the catalogue's fullest boxes hold today (12):
// a copy of the content gives Spring Water's box a fourth row (6 x 4 bottles fill its box). The
// units return to the pool on every close, so each opening takes waiting ones.
std::filesystem::path ContentWith24UnitWater(const std::filesystem::path& dir) {
  std::filesystem::path content = dir / "content";
  std::filesystem::create_directories(dir);
  std::filesystem::copy(TW_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  std::filesystem::path file = content / "catalogue" / "products.json";
  nlohmann::ordered_json catalogue = nlohmann::ordered_json::parse(std::ifstream(file));
  for (auto& product : catalogue["Products"])
    if (product["ID"] == 5) {
      product["ProductAmountOnPurchase"] = 24;
      auto& grid = product["GridLayoutInBox"];
      grid["productCount"] = 24;
      grid["productPlacement"] = {6, 4};
      grid["spacing"] = {0.067, 0.21, 0.065};
    }
  std::ofstream(file) << catalogue.dump(1);
  return content;
}

void BM_OpenA24UnitBoxFromAWarmPool(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tw_bench_box24_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    BoxedStore store(1, 5, 24, ContentWith24UnitWater(dir));
    tillwick::Box* box = store.Engine.GetScene().FindObjectsOfType<tillwick::Box>().front();
    auto close = [&] {
      box->CloseBox(true);
      for (int i = 0; i < 50; ++i) store.Engine.Step(1 / 60.f);
    };
    box->OpenBox();  // fills the pool
    for (auto _ : state) {
      state.PauseTiming();
      close();
      state.ResumeTiming();
      box->OpenBox();
    }
    state.counters["units"] = double(box->Products().size());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenA24UnitBoxFromAWarmPool)->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace
