#include "render/WindowScreen.h"

#include <SDL.h>

#include <algorithm>

#include "render/Window.h"

namespace tw::render {

std::vector<ScreenResolution> WindowScreen::Resolutions() const {
  std::vector<ScreenResolution> list;
  SDL_Window* w = m_Window.SdlWindow();
  int display = w ? SDL_GetWindowDisplayIndex(w) : 0;
  if (display < 0) display = 0;
  int modes = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < modes; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w > 0 && mode.h > 0) list.push_back({mode.w, mode.h});
  }
  std::sort(list.begin(), list.end(), [](const ScreenResolution& a, const ScreenResolution& b) {
    return a.Width != b.Width ? a.Width < b.Width : a.Height < b.Height;
  });
  list.erase(std::unique(list.begin(), list.end()), list.end());
  // The drop-down stays short: the largest few modes, the ones a player picks among.
  constexpr size_t kMostModes = 8;
  if (list.size() > kMostModes) list.erase(list.begin(), list.end() - kMostModes);
  return list;
}

void WindowScreen::SetResolution(ScreenResolution size, bool fullscreen) {
  // Full screen covers the desktop; the size holds for the window when it leaves full screen.
  if (m_Window.Fullscreen()) m_Window.SetFullscreen(false);
  m_Window.SetSize(size.Width, size.Height);
  if (fullscreen) m_Window.SetFullscreen(true);
}

void WindowScreen::SetFullscreen(bool fullscreen) { m_Window.SetFullscreen(fullscreen); }
bool WindowScreen::Fullscreen() const { return m_Window.Fullscreen(); }

ScreenResolution WindowScreen::Size() const {
  int w = 0, h = 0;
  if (SDL_Window* window = m_Window.SdlWindow()) SDL_GetWindowSize(window, &w, &h);
  return {w, h};
}

}  // namespace tw::render
