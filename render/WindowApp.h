#pragma once
// Runs the engine in a window: opens it, adds the render system, and loops over events, frames
// and presenting until the window closes or a set time has passed. The command line options are
// the app's: --scene NAME, --seconds S, --screenshot FILE, --fps N, --fullscreen, --size WxH.
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "render/MixerAudio.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

namespace tw::render {

struct AppOptions {
  std::string Scene;          // the scene to load first; empty keeps the engine's
  float Seconds = 0;          // stop after this much real time; 0 runs until closed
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
  // The frame loop; returns the process exit code.
  int Run();

  Window& GetWindow() { return m_Window; }
  RenderSystem* Render() { return m_Render; }
  // Sound; closed when no audio device could be opened.
  MixerAudio& Audio() { return m_Audio; }

 private:
  Engine& m_Engine;
  AppOptions m_Options;
  Window m_Window;
  MixerAudio m_Audio;
  RenderSystem* m_Render = nullptr;
};

}  // namespace tw::render
