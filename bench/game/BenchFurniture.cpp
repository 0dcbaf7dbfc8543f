// A furnished store: 60 placed pieces of furniture and 40 furniture boxes lying about in
// "Main Scene". A frame of the still store against a frame while one piece is being placed (the
// placer's two rays, the hologram's overlap volume, every marking and obstacle shown).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/runtime/Engine.h"
#include "game/GameStart.h"
#include "game/core/IDManager.h"
#include "game/furniture/Furniture.h"
#include "game/furniture/FurnitureBox.h"
#include "game/furniture/FurnitureGenerator.h"
#include "game/furniture/FurnitureManager.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/player/PlayerInteraction.h"
#include "game/stock/BoxGenerator.h"

namespace {

struct FurnishedStore {
  tw::Engine Engine;
  std::filesystem::path Saves = std::filesystem::temp_directory_path() / ("tw_bench_furniture_" + std::to_string(::getpid()));
  tillwick::Furniture* Moved = nullptr;

  FurnishedStore() {
    std::filesystem::create_directories(Saves);
    tillwick::GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.DataDir = Saves.string();
    options.Scene = "Main Scene";
    std::string error;
    if (!tillwick::StartGame(Engine, options, error)) {
      std::fprintf(stderr, "bench: %s\n", error.c_str());
      std::exit(1);
    }
    Step(10);
    using namespace tillwick;
    // Pieces in rows across the shop and the first sections' floor, boxes along the front.
    const int kinds[] = {8, 9, 10, 11};
    for (int i = 0; i < 60; ++i) {
      tw::Vec3 at{-7.0f + float(i % 12) * 1.6f, 0, 7.5f + float(i / 12) * 0.9f};
      tw::GameObject* o = FurnitureGenerator::Instance()->SpawnFurniture(kinds[i % 4], at, tw::Quat::Identity(),
                                                                         &FurnitureManager::Instance()->GetTransform());
      auto* piece = o ? o->GetComponent<Furniture>() : nullptr;
      if (!piece) continue;
      FurnitureManager::Instance()->Adopt(piece);
      FurnitureManager::Instance()->AddFurniture(piece->Data());
      if (!Moved) Moved = piece;
    }
    for (int i = 0; i < 40; ++i) {
      tw::Vec3 at{-6.0f + float(i % 10) * 0.9f, 0, 4.6f + float(i / 10) * 0.7f};
      if (FurnitureBox* box = BoxGenerator::Instance()->SpawnBox(IDManager::Instance()->FurnitureSO(kinds[i % 4]), at,
                                                                tw::Quat::Identity()))
        box->Setup(kinds[i % 4], true);
    }
    Step(120);  // boxes settle, the mesh takes the new obstacles
  }
  ~FurnishedStore() { std::filesystem::remove_all(Saves); }
  void Step(int n) {
    for (int i = 0; i < n; ++i) Engine.Step(1 / 60.f);
  }
  void StartPlacing() {
    using namespace tillwick;
    FurniturePlacer* placer = FurniturePlacer::Instance();
    placer->SetCurrentPlacingTag(Moved->m_PlacingMode->m_PlacingTag);
    placer->SetCurrentPlacingMode(Moved->m_PlacingMode);
    placer->StartPlacingMode();
    PlayerInteraction::Instance()->onStartedMovingFurniture.Invoke(true);
    Step(30);
  }
};

void BM_FrameOfAFurnishedStore(benchmark::State& state) {
  FurnishedStore store;
  for (auto _ : state) store.Step(1);
}
BENCHMARK(BM_FrameOfAFurnishedStore)->Unit(benchmark::kMillisecond);

void BM_FrameWhilePlacingInAFurnishedStore(benchmark::State& state) {
  FurnishedStore store;
  store.StartPlacing();
  for (auto _ : state) store.Step(1);
}
BENCHMARK(BM_FrameWhilePlacingInAFurnishedStore)->Unit(benchmark::kMillisecond);

}  // namespace
