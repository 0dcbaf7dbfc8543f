#pragma once
// "Main Scene" built the way the game builds it, for the street's benchmarks: with the street
// switched off (the still store), or at its busiest (the cap of walkers and both lanes full).
#include <unistd.h>

#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/setup/EngineSetup.h"
#include "game/Game.h"
#include "game/core/Catalogue.h"
#include "game/core/IDManager.h"
#include "game/core/SaveManager.h"
#include "game/player/PlayerController.h"
#include "game/stock/DisplayTemplates.h"
#include "game/street/CarLane.h"
#include "game/street/CarTraffic.h"
#include "game/street/NPCTrafficManager.h"

namespace tillwick::bench {

enum class Street { OFF, BUSY };
// Where the player looks from: where the game puts them (on the pavement, facing the shop), or
// the shop door looking out along the street.
enum class View { START, DOOR };

struct StreetScene {
  std::filesystem::path Saves =
      std::filesystem::temp_directory_path() / ("tw_bench_street_" + std::to_string(::getpid()));

  // Registers the content once and loads the scene into `engine` (its systems installed).
  void Load(tw::Engine& engine) {
    static bool once = [] {
      tw::RegisterAllEngineComponents();
      RegisterGame();
      auto& content = tw::ContentLibrary::Get();
      content.SetRoot(TW_CONTENT_DIR);
      std::string error;
      content.LoadPrefabs(error);
      auto catalogue = Catalogue::LoadFromDirectory(CatalogueDirectory(content.Root()));
      IDManager::SetDefaultCatalogue(catalogue.Value);
      RegisterDisplayTemplates(*catalogue.Value);
      return true;
    }();
    (void)once;
    std::filesystem::create_directories(Saves);
    SaveManager::SetDataFolder(Saves.string());
    engine.SetSceneBuilder([](tw::Scene& s, const std::string& n) {
      std::string error;
      return tw::ContentLibrary::Get().BuildScene(s, n, error);
    });
    engine.LoadScene("Main Scene");
  }

  static void LookFrom(View view) {
    if (view != View::DOOR) return;
    if (PlayerController* player = PlayerController::Instance())
      player->GetTransform().SetPositionAndRotation({0, 0, 0.4f}, tw::Quat::Euler(0, 200, 0));
  }

  // Off: no walkers and no cars. Busy: spawns as fast as the caps allow, then a while of
  // walking, so walkers are spread over the pavements and cars queue at the crossings.
  static void Prepare(tw::Engine& engine, Street street, float dt, View view = View::START) {
    LookFrom(view);
    if (street == Street::OFF) {
      for (const char* name : {"StreetLife", "CarLanes"})
        if (tw::GameObject* o = engine.GetScene().Find(name)) o->SetActive(false);
      for (int i = 0; i < 60; ++i) engine.Step(dt);
      return;
    }
    NPCTrafficManager::Instance()->m_DailySpawnRate = tw::AnimationCurve::Constant(0.3f);
    CarTraffic::Instance()->m_SpawnRate = tw::AnimationCurve::Constant(0.4f);
    for (int i = 0; i < int(40 / dt); ++i) engine.Step(dt);
  }

  static int Walkers() { return int(NPCTrafficManager::Instance()->ActiveNPCs().size()); }
  static int Cars() { return CarTraffic::Instance()->CarCount(); }

  ~StreetScene() { std::filesystem::remove_all(Saves); }
};

}  // namespace tillwick::bench
