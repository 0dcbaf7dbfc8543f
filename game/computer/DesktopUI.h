#pragma once
// Small helpers of the desktop's screens: finding an element below another one (logged when the
// layout lacks it), and handing a marker to another parent where it stands on screen, so it can
// slide from there.
#include <string>

#include "engine/ui/UIElement.h"

namespace tillwick {

// The element at `path` below `from` (or on the canvas when from is null); null and a warning
// naming `who` when it is missing. An empty path is none, quietly.
tw::UIElement* FindDesktopElement(tw::UIElement* from, const std::string& path, const std::string& who);

// Makes `element` a child of `parent` (first or last) keeping its pivot where it is on screen,
// under the anchors it already has; returns its new anchored position. Lays the canvas out first.
tw::Vec2 ReparentKeepingPlace(tw::UIElement& element, tw::UIElement& parent, bool asFirstChild);

}  // namespace tillwick
