#pragma once
// Small pieces the menus share: UI elements by path, the sound settings applied to the audio
// layer, and whether a save may be written now.
#include <string>

#include "engine/ui/UICanvas.h"

namespace tillwick {

struct SettingsContainer;

template <class T = tw::UIElement>
T* MenuUI(const std::string& path) {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  return canvas && !path.empty() ? canvas->Find<T>(path) : nullptr;
}

// Music on or paused, all sound on or off, and both volumes.
void ApplySoundSettings(const SettingsContainer& settings);

// Empty when a save may be written now; otherwise why not (the finished day is on screen: its
// statement saved before the day's bills, so a later save would make a reload issue them again).
std::string SaveBlockedReason();
// The line the menus show instead of saving.
constexpr const char* kSavesWaitLine = "The game saves when the next day starts.";

}  // namespace tillwick
