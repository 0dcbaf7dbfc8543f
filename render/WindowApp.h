#pragma once
// Runs the engine in a window: opens it, adds the render system, and loops over events, frames
// and presenting until the window closes or a set time has passed. The command line options are
// the app's: --scene NAME, --seconds S, --screenshot FILE, --fps N, --fullscreen, --size WxH.
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "render/InputBridge.h"
#include "render/MixerAudio.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

namespace tw::render {

struct AppOptions {
  std::string Scene;          // the scene to load first; empty keeps the engine's
  float Seconds = 0;          // stop after this much time; 0 runs until closed
  float FixedDelta = 0;       // step every frame by this (then Seconds counts stepped time); 0: real time
  std::string Screenshot;     // written from the last frame before stopping
  int FrameRateLimit = 0;     // frames per second at most; 0 leaves it to vsync
  WindowOptions Window;
  std::string MusicFolder = "content/audio/music";
};

// False with a message for unknown options or missing values.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& out, std::string& error);

class WindowApp {
 public:
  explicit WindowApp(Engine& engine);
  ~WindowApp();

  // Opens the window and adds the render system to the engine. False without a display.
  bool Start(const AppOptions& options);
  // The frame loop; returns the process exit code. An app with its own loop calls PumpEvents,
  // steps the engine (the render system draws in its OnDraw) and calls Finish at the end.
  int Run();
  // Takes the window's events into the input model; false once the window was closed.
  bool PumpEvents();
  // Writes the screenshot asked for, if any; false when that failed.
  bool Finish();

  Window& GetWindow() { return m_Window; }
  RenderSystem* Render() { return m_Render; }
  // Sound; closed when no audio device could be opened.
  MixerAudio& Audio() { return m_Audio; }
  InputBridge& Controls() { return m_Input; }

 private:
  Engine& m_Engine;
  AppOptions m_Options;
  Window m_Window;
  MixerAudio m_Audio;
  InputBridge m_Input{m_Window};
  RenderSystem* m_Render = nullptr;
};

}  // namespace tw::render
