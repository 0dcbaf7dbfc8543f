#pragma once
// The engine in a window: opens it, adds the render system, sound and the controls. The frames
// are the engine's one frame loop (engine/runtime/FrameLoop.h) with PumpEvents as its pump; the
// command line is the app's.
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "render/InputBridge.h"
#include "render/MixerAudio.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

namespace tw::render {

struct AppOptions {
  WindowOptions Window;
  std::string MusicFolder = "content/audio/music";
};

class WindowApp {
 public:
  explicit WindowApp(Engine& engine);
  ~WindowApp();

  // Opens the window and adds the render system to the engine. False without a display.
  bool Start(const AppOptions& options);
  // Takes the window's events into the input model; false once the window was closed. The frame
  // loop's pump; the render system draws in the engine's step.
  bool PumpEvents();
  // Writes the last frame as a PNG (logged); false when that failed.
  bool SaveScreenshot(const std::string& path);

  Window& GetWindow() { return m_Window; }
  RenderSystem* Render() { return m_Render; }
  // Sound; closed when no audio device could be opened.
  MixerAudio& Audio() { return m_Audio; }
  InputBridge& Controls() { return m_Input; }

 private:
  Engine& m_Engine;
  Window m_Window;
  MixerAudio m_Audio;
  InputBridge m_Input{m_Window};
  RenderSystem* m_Render = nullptr;
};

}  // namespace tw::render
