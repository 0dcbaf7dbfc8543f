#include "game/ui/UiCommands.h"

#include <algorithm>
#include <filesystem>

#include "engine/console/CommandRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "game/ui/OnboardingManager.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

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
  registry.AddStateMember("scene", []() -> Json {
    if (tw::Engine* engine = tw::Engine::Current()) return engine->SceneName();
    return nullptr;
  });
}

}  // namespace tillwick
