#pragma once
// Small helpers of the furniture components: layer masks in content and UI elements by path.
#include <string>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Layers.h"

namespace tw {
class UIElement;
}

namespace tillwick::furniture {

// A list of layer names (["Ground", "Wall"]) or a raw mask number.
void ReadMask(tw::FieldReader& f, const std::string& key, tw::LayerMask& out);
// The element at `path` in the current canvas, or null.
tw::UIElement* FindElement(const std::string& path);

}  // namespace tillwick::furniture
