#pragma once
// The screen interface (engine/runtime/Screen.h) for the game's window: the display's modes,
// the window's size and full-screen mode.
#include "engine/runtime/Screen.h"

namespace tw::render {

class Window;

class WindowScreen : public ScreenSystem {
 public:
  explicit WindowScreen(Window& window) : m_Window(window) {}

  std::vector<ScreenResolution> Resolutions() const override;
  void SetResolution(ScreenResolution size, bool fullscreen) override;
  void SetFullscreen(bool fullscreen) override;
  bool Fullscreen() const override;
  ScreenResolution Size() const override;

 private:
  Window& m_Window;
};

}  // namespace tw::render
