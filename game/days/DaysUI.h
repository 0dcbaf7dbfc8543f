#pragma once
// Finds an element of the UI canvas by its path ("DayCycle/Time"); null without a canvas, an empty
// path or a missing element (logged, since the layout and the scene disagree).
#include <string>

#include "engine/runtime/Log.h"
#include "engine/ui/UICanvas.h"

namespace tillwick {

template <class T>
T* FindUIElement(const std::string& path, const char* who) {
  if (path.empty()) return nullptr;
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (!canvas) return nullptr;
  T* element = canvas->Find<T>(path);
  if (!element) tw::Log::Warning(std::string(who) + ": no UI element \"" + path + "\"");
  return element;
}

}  // namespace tillwick
