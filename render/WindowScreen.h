#pragma once
// The screen interface (engine/runtime/Screen.h) for the game's window: the display's modes,
// the window's size and full-screen mode, and the quality level handed to the scene renderer.
#include "engine/runtime/Screen.h"

namespace tw::render {

class Window;
class RenderSystem;

class WindowScreen : public ScreenSystem {
 public:
  WindowScreen(Window& window, RenderSystem* render) : m_Window(window), m_Render(render) {}

  std::vector<ScreenResolution> Resolutions() const override;
  void SetResolution(ScreenResolution size, bool fullscreen) override;
  void SetFullscreen(bool fullscreen) override;
  bool Fullscreen() const override;
  ScreenResolution Size() const override;

 protected:
  void ApplyQuality(const QualityLevel& level) override;

 private:
  Window& m_Window;
  RenderSystem* m_Render;
};

}  // namespace tw::render
