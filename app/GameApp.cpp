#include "app/GameApp.h"

#include "engine/graphics/Renderables.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iostream>

#include "engine/console/Console.h"
#include "engine/content/ContentLibrary.h"
#include "app/SessionRecording.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "game/GameStart.h"
#include "game/core/SaveManager.h"
#ifdef TW_HAVE_WINDOW
#include "render/WindowApp.h"
#endif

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

#ifdef TW_HAVE_WINDOW
// Once the player has chosen a resolution or full screen in the settings, the window opens with
// them; a fresh install and older saves open as the command line says.
void ApplyStoredScreenMode() {
  SettingsContainer settings = SaveManager::PeekSettings();
  if (!settings.ScreenModeChosen) return;
  tw::ScreenSystem& screen = tw::Screen::Get();
  std::vector<tw::ScreenResolution> modes = screen.Resolutions();
  if (settings.ResolutionSetting >= 0 && !modes.empty())
    screen.SetResolution(modes[size_t(std::min(settings.ResolutionSetting, int(modes.size()) - 1))], settings.FullScreen);
  else
    screen.SetFullscreen(settings.FullScreen);
}
#endif

}  // namespace

int RunGame(const CommandLine& cl) {
  if (!cl.LogFile.empty() && !tw::Log::SetFile(cl.LogFile)) return Fail("cannot write the log file " + cl.LogFile);
  tw::InputScriptResult script;
  if (!cl.InputScript.empty()) {
    script = tw::InputScript::LoadFile(cl.InputScript);
    if (!script.Ok()) return Fail("bad input script " + cl.InputScript + ": " + script.Error);
  }
  // A recording replays with the seed it was made with, unless the command line gives one. A run
  // that records seeds itself, so the seed it notes is the whole story.
  if (cl.Seed) tw::Random::Seed(*cl.Seed);
  else if (script.Seed) tw::Random::Seed(*script.Seed);
  else if (!cl.Record.empty()) tw::Random::Seed(tw::Random::LastSeed());
#ifndef TW_HAVE_WINDOW
  if (!cl.Headless) return Fail("this build has no window; use --headless");
#endif

  tw::Engine engine;
  GameStartOptions start;
  start.ContentDir = FindContentDir(cl);
  start.DataDir = cl.DataDir.empty() ? DefaultDataDir() : cl.DataDir;
  if (!cl.InputScript.empty()) start.Script = &script.Events;
  start.Touch = cl.Touch;
  std::string error;
  // The scene is loaded below, once the window (if any) has added its render system.
  if (!StartGame(engine, start, error)) return Fail(error);
  SessionRecording recording;
  if (!cl.Record.empty() && !recording.Start(cl.Record, tw::Random::LastSeed(), error)) return Fail(error);
  if (!tw::ContentLibrary::Get().HasScene(cl.Scene))
    return Fail("there is no scene \"" + cl.Scene + "\" in " + start.ContentDir + "/scenes");
  // Commands from --command and input scripts answer on stdout; with --strict-commands the first
  // one that fails ends the run.
  tw::Console* console = engine.GetSystem<tw::Console>();
  std::string commandFailure;
  if (console) {
    console->Echo = &std::cout;
    console->onRan.Add(&commandFailure, [&commandFailure](const std::string&, const tw::CommandResult& r, tw::ConsoleSource source) {
      if (!r.Ok && source != tw::ConsoleSource::OVERLAY && commandFailure.empty()) commandFailure = r.Error();
    });
  }
  auto strictFailure = [&] { return cl.StrictCommands && !commandFailure.empty(); };

  tw::FrameLoopOptions loop;
  loop.Seconds = cl.Seconds;
  loop.Frames = cl.Frames;
  loop.FixedDt = cl.FixedDt;
  loop.FrameRateLimit = cl.FrameRateLimit;
  // A recording steps each frame as it was played, and ends when its frames are played.
  if (script.HasFrames)
    if (auto* player = engine.GetSystem<tw::InputScriptPlayer>())
      loop.RecordedDt = [player] { return player->NextFrameDt(); };
  std::function<bool()> pump;
#ifdef TW_HAVE_WINDOW
  std::unique_ptr<tw::render::WindowApp> window;
  if (!cl.Headless) {
    window = std::make_unique<tw::render::WindowApp>(engine);
    tw::render::AppOptions options;
    options.Window.Width = cl.Width;
    options.Window.Height = cl.Height;
    options.Window.Fullscreen = cl.Fullscreen;
    options.MusicFolder = start.ContentDir + "/audio/music";
    // The player's quality level from the last save: multisampling is fixed when the window opens.
    tw::RenderQuality::Select(SaveManager::PeekQualitySetting());
    options.Window.Multisampling = tw::RenderQuality::Current().Multisampling;
    if (!window->Start(options)) return Fail("cannot open a window (no display?); use --headless");
    // F12 records into the save folder.
    std::string folder = start.DataDir;
    window->Controls().OnWindowKey = [&recording, folder](tw::KeyCode key) {
      if (key == tw::KeyCode::F12) recording.Toggle(folder);
    };
    window->Controls().OpenControllers(start.DataDir + "/gamecontrollerdb.txt");
    pump = [&window, &recording] {
      recording.Update();
      return window->PumpEvents();
    };
    if (!cl.SizeGiven) ApplyStoredScreenMode();
  }
#endif
  // Headless runs step a fixed 1/60 s unless told otherwise; a window steps by real time.
  if (cl.Headless && !loop.FixedDt) loop.FixedDt = 1.0f / 60.0f;

  if (!engine.LoadScene(cl.Scene)) return Fail("cannot build scene \"" + cl.Scene + "\" (see the log)");
  tw::Log::Info("Started scene " + cl.Scene);
  for (const std::string& line : cl.Commands) {
    if (!console) return Fail("--command: this build has no console");
    console->Run(line, tw::ConsoleSource::COMMAND_LINE);
    if (strictFailure()) return Fail("--strict-commands: " + commandFailure);
  }
  // A failed command stops the loop before the next frame.
  tw::FrameLoopResult ran = tw::RunFrames(engine, loop, [&] { return !strictFailure() && (!pump || pump()); });
  if (strictFailure()) return Fail("--strict-commands: " + commandFailure);

#ifdef TW_HAVE_WINDOW
  if (window && !cl.Screenshot.empty()) {
    if (!window->SaveScreenshot(cl.Screenshot)) return Fail("cannot write the screenshot " + cl.Screenshot);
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
  recording.Stop();
  tw::Log::Info("Stopped after " + std::to_string(ran.Frames) + " frames");
  return 0;
}

}  // namespace tillwick
