/*
 * Looks up desktop elements with a warning for missing ones, and moves an element to another
 * parent without a visible jump. The move measures the pivot on the canvas first, then works out
 * the anchored position that gives the same point under the new parent.
 */
#include "game/computer/DesktopUI.h"

#include "engine/runtime/Log.h"
#include "engine/ui/UICanvas.h"

namespace tillwick {

tw::UIElement* FindDesktopElement(tw::UIElement* from, const std::string& path, const std::string& who) {
  if (path.empty()) return nullptr;
  tw::UIElement* found = nullptr;
  if (from)
    found = from->Find(path);
  else if (tw::UICanvas* canvas = tw::UICanvas::Current())
    found = canvas->Find(path);
  // With neither a start element nor a canvas there is nothing to search, so no warning is logged.
  if (!found && (from || tw::UICanvas::Current()))
    tw::Log::Warning(who + ": no UI element \"" + path + "\"" + (from ? " below \"" + from->Path() + "\"" : ""));
  return found;
}

tw::Vec2 ReparentKeepingPlace(tw::UIElement& element, tw::UIElement& parent, bool asFirstChild) {
  // The pivot is read from laid-out positions, which could be stale without this.
  if (tw::UICanvas* canvas = tw::UICanvas::Current()) canvas->Layout();
  tw::Vec2 pivot = element.PivotPoint();
  element.SetParent(&parent);
  if (asFirstChild) element.SetSiblingIndex(0);
  // The anchors' reference point in the new parent, in canvas space (the parent's scale divides
  // the offset back into its own units).
  const tw::Rect& r = parent.CanvasRect();
  // The point between the anchors that the offset is measured from.
  tw::Vec2 a{element.AnchorMin.x + (element.AnchorMax.x - element.AnchorMin.x) * element.Pivot.x,
             element.AnchorMin.y + (element.AnchorMax.y - element.AnchorMin.y) * element.Pivot.y};
  tw::Vec2 reference{r.x + r.w * a.x, r.y + r.h * a.y};
  tw::Vec2 scale = parent.WorldScale();
  // With the pivot at x 360, the reference at 300 and a parent scale of 2, the offset becomes 30.
  // A scale near zero is not divided by.
  tw::Vec2 offset = pivot - reference;
  if (scale.x > 1e-6f) offset.x /= scale.x;
  if (scale.y > 1e-6f) offset.y /= scale.y;
  element.AnchoredPosition = offset;
  return offset;
}

}  // namespace tillwick
