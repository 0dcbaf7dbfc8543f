#include "app/GameApp.h"

#include <filesystem>
#include <iostream>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineComponents.h"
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

  tw::Engine engine;
  tw::RegisterEngineComponents();

  auto& content = tw::ContentLibrary::Get();
  content.SetRoot(FindContentDir(cl));
  std::string error;
  if (!content.LoadPrefabs(error) || !content.CheckPrefabs(error)) return Fail("bad content: " + error);
  if (!content.HasScene(cl.Scene)) return Fail("unknown scene \"" + cl.Scene + "\"");

  engine.SetSceneBuilder([&content](tw::Scene& scene, const std::string& name) {
    std::string err;
    if (!content.BuildScene(scene, name, err)) {
      tw::Log::Error("bad content: " + err);
      return false;
    }
    return true;
  });
  if (!engine.LoadScene(cl.Scene)) return Fail("cannot build scene \"" + cl.Scene + "\" (see the log)");
  tw::Log::Info("Started scene " + cl.Scene);

  float dt = cl.FixedDt.value_or(1.0f / 60.0f);
  long frame = 0;
  double stepped = 0;
  auto done = [&] {
    if (cl.Frames && frame >= *cl.Frames) return true;
    if (cl.Seconds && stepped >= *cl.Seconds - 1e-9) return true;
    return false;
  };
  if (!cl.Headless) {
    tw::Log::Warning("The window is not built into this binary; running headless");
  }
  while (!done()) {
    engine.Step(dt);
    stepped += dt;
    ++frame;
  }
  tw::Log::Info("Stopped after " + std::to_string(frame) + " frames");
  return 0;
}

}  // namespace tillwick
