#include "app/GameApp.h"

#include "engine/graphics/Renderables.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/animation/CharacterPalette.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineComponents.h"
#include "engine/setup/EngineSetup.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "game/Game.h"
#include "game/core/Catalogue.h"
#include "game/core/IDManager.h"
#include "game/core/SaveManager.h"
#ifdef TW_HAVE_WINDOW
#include <SDL.h>

#include "render/WindowApp.h"
#endif
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#ifndef TW_DEFAULT_CONTENT_DIR
#define TW_DEFAULT_CONTENT_DIR "content"
#endif

namespace tillwick {

namespace {

int Fail(const std::string& message) {
  std::cerr << "tillwick: " << message << "\n";
  return 1;
}

std::string FindContentDir(const CommandLine& cl) {
  if (!cl.ContentDir.empty()) return cl.ContentDir;
  if (std::filesystem::exists("content/scenes")) return "content";
  return TW_DEFAULT_CONTENT_DIR;
}

}  // namespace

int RunGame(const CommandLine& cl) {
  if (!cl.LogFile.empty() && !tw::Log::SetFile(cl.LogFile)) return Fail("cannot write the log file " + cl.LogFile);
  if (cl.Seed) tw::Random::Seed(*cl.Seed);

  tw::InputScriptResult script;
  if (!cl.InputScript.empty()) {
    script = tw::InputScript::LoadFile(cl.InputScript);
    if (!script.Ok()) return Fail("bad input script " + cl.InputScript + ": " + script.Error);
  }

  tw::Engine engine;
  tw::EngineSetupOptions setup;
  if (!cl.InputScript.empty()) setup.Script = &script.Events;
  tw::InstallSystems(engine, setup);
  if (cl.Touch && tw::Input::Current()) tw::Input::Current()->SetTouchMode(true);
  tw::RegisterAllEngineComponents();
  RegisterGame();

  auto& content = tw::ContentLibrary::Get();
  content.SetRoot(FindContentDir(cl));
  std::string error;
  if (!content.LoadPrefabs(error) || !content.CheckPrefabs(error)) return Fail("bad content: " + error);
  {
    auto catalogue = Catalogue::LoadFromDirectory(CatalogueDirectory(content.Root()));
    if (!catalogue.Ok()) {
      std::string all;
      for (auto& p : catalogue.Problems) all += "\n  " + p.ToString();
      return Fail("bad catalogue:" + all);
    }
    IDManager::SetDefaultCatalogue(catalogue.Value);
  }
  SaveManager::SetDataFolder(cl.DataDir.empty() ? DefaultDataDir() : cl.DataDir);
  {
    tw::CharacterPalette palette;
    if (tw::CharacterPalette::Load(content.Root() + "/characters/palettes.json", palette))
      tw::CharacterPalette::SetDefault(palette);
  }
  if (!content.HasScene(cl.Scene)) return Fail("unknown scene \"" + cl.Scene + "\"");

  engine.SetSceneBuilder([&content](tw::Scene& scene, const std::string& name) {
    std::string err;
    if (!content.BuildScene(scene, name, err)) {
      tw::Log::Error("bad content: " + err);
      return false;
    }
    return true;
  });
#ifdef TW_HAVE_WINDOW
  std::unique_ptr<tw::render::WindowApp> window;
  if (!cl.Headless) {
    window = std::make_unique<tw::render::WindowApp>(engine);
    tw::render::AppOptions options;
    options.Window.Width = cl.Width;
    options.Window.Height = cl.Height;
    // The player's quality level from the last save: multisampling is fixed when the window opens.
    tw::RenderQuality::Select(SaveManager::PeekQualitySetting());
    options.Window.Multisampling = tw::RenderQuality::Current().Multisampling;
    if (!window->Start(options)) return Fail("cannot open a window (no display?); use --headless");
  }
#else
  if (!cl.Headless) return Fail("this build has no window; use --headless");
  if (!cl.Screenshot.empty()) return Fail("this build has no window to take a screenshot of");
#endif
  if (!engine.LoadScene(cl.Scene)) return Fail("cannot build scene \"" + cl.Scene + "\" (see the log)");
  tw::Log::Info("Started scene " + cl.Scene);

  long frame = 0;
  double stepped = 0;
  auto done = [&] {
    if (cl.Frames && frame >= *cl.Frames) return true;
    if (cl.Seconds && stepped >= *cl.Seconds - 1e-9) return true;
    return false;
  };
  if (cl.Headless) {
    float dt = cl.FixedDt.value_or(1.0f / 60.0f);
    while (!done()) {
      engine.Step(dt);
      stepped += dt;
      ++frame;
    }
  }
#ifdef TW_HAVE_WINDOW
  else {
    // The window steps by real time unless a fixed step is asked for.
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!done() && window->GetWindow().PollEvents()) {
      Uint64 now = SDL_GetPerformanceCounter();
      float dt = cl.FixedDt.value_or(float(double(now - last) / frequency));
      last = now;
      engine.Step(dt);
      stepped += dt;
      ++frame;
    }
    if (!cl.Screenshot.empty()) {
      if (!window->GetWindow().SaveScreenshot(cl.Screenshot)) return Fail("cannot write the screenshot " + cl.Screenshot);
      tw::Log::Info("Screenshot " + cl.Screenshot);
    }
  }
#endif
  if (!cl.StateOut.empty()) {
    // The state as a save would hold it; the save folder is not touched.
    SaveManager* save = SaveManager::Instance();
    if (!save) return Fail("--state-out: this scene has no save manager");
    std::ofstream out(cl.StateOut, std::ios::trunc);
    out << save->ToJson().dump(2) << "\n";
    if (!out) return Fail("cannot write " + cl.StateOut);
  }
  tw::Log::Info("Stopped after " + std::to_string(frame) + " frames");
  return 0;
}

}  // namespace tillwick
