#pragma once
// Small helpers the player's components share: layer masks in content, and UI elements named by
// their path in the canvas ("PlayerHUD/Crosshair").
#include <string>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Layers.h"

namespace tw {
class UIElement;
}

namespace tillwick {

// A list of layer names (["Ground", "Default"]) or a raw mask number.
void ReadLayerMask(tw::FieldReader& f, const std::string& key, tw::LayerMask& out);
// The element at `path` in the current canvas, or null (no canvas, empty or unknown path).
tw::UIElement* FindUI(const std::string& path);
template <class T>
T* FindUI(const std::string& path) {
  return dynamic_cast<T*>(FindUI(path));
}

}  // namespace tillwick
