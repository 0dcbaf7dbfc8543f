/*
 * Brings the game from nothing to a running first scene. LoadGameContent registers the types and
 * validates the content folder; StartGame then installs the systems, applies the options, gives
 * the engine its scene builders and loads the scene if one is named. Each step stops at the first
 * failure and passes its text back through error.
 */
#include "game/GameStart.h"

#include <filesystem>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/CharacterPalette.h"
#include "engine/console/ConsoleSettings.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/setup/EngineSetup.h"
#include "game/Game.h"
#include "game/core/Catalogue.h"
#include "game/core/IDManager.h"
#include "game/core/SaveManager.h"
#include "game/player/KeyBindings.h"
#include "game/stock/DisplayTemplates.h"
#include "game/stock/RackTemplates.h"

namespace tillwick {

namespace fs = std::filesystem;

namespace {

// Reads the content in dependency order and stops at the first failure. Prefabs are loaded early
// but checked last, once the catalogue has supplied the display and rack templates that scenes may
// use.
bool CheckContent(const std::string& dir, std::string& error) {
  auto& content = tw::ContentLibrary::Get();
  content.SetRoot(dir);
  if (!content.LoadPrefabs(error)) return false;
  if (!tw::ConsoleSettings::LoadFromContent(error)) return false;
  if (!tw::AnimatorController::CheckAll(dir, error)) return false;
  const std::string palettePath = (fs::path(dir) / "characters" / "palettes.json").string();
  // The palette file is optional: without it the default palette is left as it was, but a file
  // that exists and fails to load is an error.
  if (fs::exists(palettePath)) {
    tw::CharacterPalette palette;
    if (!tw::CharacterPalette::Load(palettePath, palette, error)) return false;
    tw::CharacterPalette::SetDefault(palette);
  }
  auto catalogue = Catalogue::LoadFromDirectory(CatalogueDirectory(dir));
  if (!catalogue.Ok()) {
    // Takes the problem by value, so adding the folder to its file name leaves the catalogue's own
    // list unchanged.
    auto named = [&](CatalogueProblem p) {
      p.File = (fs::path(CatalogueDirectory(dir)) / p.File).string();
      return p.ToString();
    };
    // One line: the first problem, and how many more there are.
    const auto& problems = catalogue.Problems;
    error = named(problems.front());
    // Three problems give the first one's text followed by "(and 2 more in the catalogue)".
    if (problems.size() > 1) error += " (and " + std::to_string(problems.size() - 1) + " more in the catalogue)";
    return false;
  }
  IDManager::SetDefaultCatalogue(catalogue.Value);
  // The display and rack models are built from the catalogue, so they are checked with the
  // content files' prefabs, and scenes may place them.
  RegisterDisplayTemplates(*catalogue.Value);
  RegisterRackTemplates(*catalogue.Value);
  return content.CheckPrefabs(error) && content.CheckScenes(error);
}

}  // namespace

bool LoadGameContent(const std::string& contentDir, std::string& error) {
  static std::string s_Loaded;  // the folder read and checked so far, if any
  if (!s_Loaded.empty() && s_Loaded == contentDir) {
    tw::ContentLibrary::Get().SetRoot(contentDir);  // a test may have pointed it elsewhere since
    return true;
  }
  try {
    tw::RegisterAllEngineComponents();
    RegisterGame();
  } catch (const tw::ContentError& e) {
    error = e.what();
    return false;
  }
  if (!CheckContent(contentDir, error)) return false;
  // Set only after every check has passed, so a folder that failed is read again on the next call
  // instead of being taken as loaded.
  s_Loaded = contentDir;
  return true;
}

bool StartGame(tw::Engine& engine, const GameStartOptions& options, std::string& error) {
  if (!LoadGameContent(options.ContentDir, error)) return false;
  tw::EngineSetupOptions setup;
  setup.Script = options.Script;
  setup.Physics = options.Physics;
  setup.Navigation = options.Navigation;
  // The systems must be in place before the touch options below, which look up the Input system
  // and do nothing when there is none.
  tw::InstallSystems(engine, setup);
  // A new game starts from the default keys; the settings apply the player's over them.
  ResetBindings();
  if (options.Touch)
    if (tw::Input* input = engine.GetSystem<tw::Input>()) {
      input->SetTouchDevice(true);  // the touch setting's "Auto" keeps it
      input->SetTouchMode(true);
    }
  // This has to come before the first scene loads, because SaveManager reads the save while it
  // wakes.
  if (!options.DataDir.empty()) SaveManager::SetDataFolder(options.DataDir);
  // The builders capture nothing, so the engine can keep them after options and error are gone.
  // Their failures go to the log, which is why the LoadScene error below points there.
  engine.SetSceneBuilder([](tw::Scene& scene, const std::string& name) {
    std::string err;
    if (!tw::ContentLibrary::Get().BuildScene(scene, name, err)) {
      tw::Log::Error("bad content: " + err);
      return false;
    }
    return true;
  });
  engine.SetStagedSceneBuilder([](tw::Scene& scene, const std::string& name) {
    std::string err;
    auto job = tw::ContentLibrary::Get().BeginSceneBuild(scene, name, err);
    if (!job) tw::Log::Error("bad content: " + err);
    return job;
  });
  if (options.Scene.empty()) return true;
  // Checked first so that a mistyped scene name gets its own message, apart from a scene that
  // exists but fails to build.
  if (!tw::ContentLibrary::Get().HasScene(options.Scene)) {
    error = "there is no scene \"" + options.Scene + "\" in " + options.ContentDir + "/scenes";
    return false;
  }
  if (!engine.LoadScene(options.Scene)) {
    error = "cannot build scene \"" + options.Scene + "\" (see the log)";
    return false;
  }
  return true;
}

}  // namespace tillwick
