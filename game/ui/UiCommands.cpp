/*
 * Adds the scene.load console command and three members of the state report: onboarding_step, menu
 * and scene. The command checks the asked name against the scene files on disk before it hands it
 * to the engine. The report members are functions that look up the managers and the engine each
 * time they are called, so they follow scene changes without keeping a pointer, and give null, or
 * "none" for the menu, where there is nothing to report.
 */
#include "game/ui/UiCommands.h"

#include <algorithm>
#include <filesystem>

#include "engine/console/CommandRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Rounding.h"
#include "game/ui/EscapeMenuManager.h"
#include "game/ui/Loading.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/OnboardingManager.h"
#include "game/ui/SettingsMenuManager.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

// Lists the file stems of the .json files in the scenes folder, sorted because a directory comes
// in no fixed order. A folder that cannot be opened sets ec instead of throwing and leaves the
// list empty, so LoadScene then refuses every name.
std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(tw::ContentLibrary::Get().Root() + "/scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// As the menu's buttons do: the scene is built at the end of the frame.
CommandResult LoadScene(const CommandArgs& args) {
  tw::Engine* engine = tw::Engine::Current();
  if (!engine) return CommandResult::Fail("there is no game running");
  const std::string& name = args.Text(0);
  // Only a scene of the content's scenes folder, by its plain name: a path ("../x") is not one.
  std::vector<std::string> scenes = SceneNames();
  if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) {
    std::string all;
    for (const std::string& n : scenes) all += (all.empty() ? "" : ", ") + n;
    return CommandResult::Fail("there is no scene '" + name + "'; the scenes are " + all);
  }
  if (!engine->LoadScene(name)) return CommandResult::Fail("the scene " + name + " could not be built (the log says why)");
  return CommandResult::Done({"loading " + name});
}

}  // namespace

void RegisterUiCommands(tw::CommandRegistry& registry) {
  registry.Register("scene.load", "loads a scene, as the menus do (a name with spaces in quotes)",
                    {CommandArg::Text("NAME")}, LoadScene);

  registry.AddStateMember("onboarding_step", []() -> Json {
    if (OnboardingManager* onboarding = OnboardingManager::Instance()) return onboarding->Step();
    return nullptr;
  });
  // Which menu is open (the topmost), and the settings as the menu holds them.
  registry.AddStateMember("menu", []() -> Json {
    // Each later check overwrites the earlier ones, so their order is the priority. With settings
    // open over a paused game, "pause" is set first and then replaced by "settings"; a running
    // load replaces either.
    std::string open = "none";
    if (MainMenuManager::Instance()) open = "main";
    if (EscapeMenuManager* pause = EscapeMenuManager::Instance(); pause && pause->Paused()) open = "pause";
    if (MainMenuManager* main = MainMenuManager::Instance(); main && main->AskingNewGame()) open = "new_game";
    SettingsMenuManager* settings = SettingsMenuManager::Instance();
    if (settings && settings->Enable()) open = "settings";
    if (Loading* loading = Loading::Instance(); loading && loading->IsLoading()) open = "loading";
    Json out{{"open", open}};
    // A scene without a settings menu reports no "settings" member at all. The sliders' floats are
    // rounded to two decimals, since 0.1f widened to double would print as 0.10000000149; the
    // clamp keeps the touch mode inside the three option names.
    if (settings) {
      const SettingsContainer& s = settings->Settings();
      out["settings"] = Json{{"quality", s.QualitySetting}, {"resolution", s.ResolutionSetting},
                             {"full_screen", s.FullScreen}, {"fov", s.FOV},
                             {"sensitivity", tw::RoundHalfEven(double(s.MouseSensitivity), 2)},
                             {"invert_x", s.InvertXAxis}, {"invert_y", s.InvertYAxis}, {"language", s.LanguageSetting},
                             {"music", s.MusicOn}, {"sound", s.SoundOn},
                             {"music_volume", tw::RoundHalfEven(double(s.MusicVolume), 2)},
                             {"effects_volume", tw::RoundHalfEven(double(s.EffectsVolume), 2)},
                             {"touch", SettingsMenuManager::kTouchOptions[std::clamp(s.TouchControls, 0, 2)]}};
    }
    return out;
  });
  registry.AddStateMember("scene", []() -> Json {
    if (tw::Engine* engine = tw::Engine::Current()) return engine->SceneName();
    return nullptr;
  });
}

}  // namespace tillwick
