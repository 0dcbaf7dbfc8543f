// The renderer's side of a stocked store in a real window: "Main Scene" with 40 Tall Shelves,
// every slot full (7,680 units, the shelf products in turn), against the same shelves with one
// unit on each slot (the same products, so every shape kind, label and tag is there too); the
// street is off so nothing moves. Measures the renderer's scene sync of the still store on its
// own, and reports the draw calls of both: the units go through the instanced batches, so the
// counts must match. Needs a GL context: run under a
// display (xvfb-run); without one every case skips.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "bench/game/StreetBench.h"
#include "game/core/ProductSO.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

namespace {

using tillwick::bench::Street;
using tillwick::bench::StreetScene;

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

// A save of 40 Tall Shelves, each slot holding the next shelf product: up to its capacity, or one.
void WriteShelves(const std::filesystem::path& folder, bool full) {
  auto catalogue = tillwick::Catalogue::LoadFromDirectory(tillwick::CatalogueDirectory(TW_CONTENT_DIR)).Value;
  std::vector<const tillwick::ProductSO*> shelfProducts;
  for (const auto& p : catalogue->Products)
    if (p->ProductDisplayType == tillwick::DisplayType::SHELF) shelfProducts.push_back(p.get());
  nlohmann::json records = nlohmann::json::array();
  size_t next = 0;
  for (int i = 0; i < 40; ++i) {
    nlohmann::json slots = nlohmann::json::array();
    for (int s = 0; s < 8; ++s) {
      nlohmann::json products = nlohmann::json::object();
      const tillwick::ProductSO* p = shelfProducts[next++ % shelfProducts.size()];
      products[std::to_string(p->ID)] = full ? p->GridLayoutInStorage.productCount : 1;
      slots.push_back({{"Products", products}, {"ProductPrice", nlohmann::json::object()}});
    }
    float x = -7.0f + 2.0f * float(i % 8), z = 1.0f + 1.2f * float(i / 8);
    records.push_back({{"Transform", {{"Position", {{"x", x}, {"y", 0}, {"z", z}}},
                                      {"Rotation", {{"x", 0}, {"y", 1}, {"z", 0}, {"w", 0}}}}},
                       {"DisplaySlots", slots},
                       {"FurnitureID", 1}});
  }
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "01-01-2026-08-00-00.es3")
      << nlohmann::json{{"Progression", {{"DisplayDatas", records}}}, {"Onboarding", {{"Step", 18}}}}.dump();
}

void SyncStillStore(benchmark::State& state, bool full) {
  tw::render::Window* window = SharedWindow();
  if (!window) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  StreetScene scene;
  tw::Engine engine;
  tw::InstallSystems(engine);
  WriteShelves(scene.Saves, full);
  scene.Load(engine);
  StreetScene::Prepare(engine, Street::OFF, 1 / 60.f);
  auto render = std::make_unique<tw::render::RenderSystem>(engine, *window);
  tw::render::RenderSystem* rs = render.get();
  engine.AddSystem(std::move(render), 1000);
  for (int i = 0; i < 5; ++i) {
    window->PollEvents();
    engine.Step(1 / 60.f);
  }
  for (auto _ : state) rs->Renderer().Sync(engine.GetScene());
  state.counters["shapes"] = double(rs->Renderer().Stats().Shapes);
  state.counters["draw_calls"] = double(rs->Renderer().Stats().DrawCalls);
}

void BM_SyncStillStoreWithFullShelves(benchmark::State& state) { SyncStillStore(state, true); }
void BM_SyncStillStoreWithOneUnitPerSlot(benchmark::State& state) { SyncStillStore(state, false); }
BENCHMARK(BM_SyncStillStoreWithFullShelves)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SyncStillStoreWithOneUnitPerSlot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
