/*
 * Keeps the one screen backend in a function-local static that is filled with a headless screen on
 * first use and on a null install, so the accessors never dereference null.
 */
#include "engine/runtime/Screen.h"

namespace tw {

namespace {
std::unique_ptr<ScreenSystem>& Backend() {
  static std::unique_ptr<ScreenSystem> screen;
  if (!screen) screen = std::make_unique<HeadlessScreen>();
  return screen;
}
}  // namespace

ScreenSystem& Screen::Get() { return *Backend(); }

void Screen::SetBackend(std::unique_ptr<ScreenSystem> screen) {
  Backend() = screen ? std::move(screen) : std::make_unique<HeadlessScreen>();
}

HeadlessScreen* Screen::Headless() { return dynamic_cast<HeadlessScreen*>(Backend().get()); }

void Screen::Reset() { Backend() = std::make_unique<HeadlessScreen>(); }

}  // namespace tw
