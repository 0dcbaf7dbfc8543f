#pragma once
// Builds a UI tree from a JSON description, so screens are authored as data (content/ui/*.json).
// An element:
//   { "kind": "panel",            element, panel, text, image, button, toggle, slider,
//                                 inputField, dropdown, scrollList (default element)
//     "name": "Window", "active": true, "alpha": 1, "interactable": true, "blocksRaycasts": true,
//     "raycastTarget": true, "overlay": false, "tag": "",
//     "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],   (0,0 top-left; y down)
//     "anchor": [x, y]       sets anchorMin, anchorMax and pivot at once
//     "stretch": 0           fills the parent with this inset
//     "position": [x, y], "size": [w, h], "scale": [x, y],
//     "color": "#RRGGBB[AA]", ...kind fields below..., "children": [ ... ] }
// Kind fields: panel "rounded"; text "text", "fontSize", "alignH" (left/center/right),
// "alignV" (top/middle/bottom), "wrap", "bold", "rich"; image "sprite", "fillAmount",
// "fillMethod" (none/horizontal/vertical/radial360), "preserveAspect"; button "label", "sprite",
// "pressedColor", "disabledColor"; toggle "isOn"; slider "min", "max", "value", "wholeNumbers",
// "trackColor", "fillColor", "handleColor", "handleSize";
// inputField "text", "placeholder", "fontSize", "characterLimit", "textColor",
// "placeholderColor", "keypad" (text/number); dropdown "options", "value";
// scrollList "spacing", "padding" (its children become rows under Content); button "action" (a
// name its screen binds); animation (UIAnimation.h, on its parent) "id", "duration", "ease",
// "realTime", "fromAlpha", "fromOffset", "fromScale".
// A game adds its own kinds with RegisterKind: they read the element fields above (and a
// panel's, for a kind derived from UIPanel) and then their own.
// A field of the wrong type or a field no kind knows is an error naming the element's path.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/json/JsonFields.h"
#include "engine/ui/UIElement.h"

namespace tw {

struct UILayoutResult {
  std::unique_ptr<UIElement> Root;
  std::string Error;  // empty on success
  bool Ok() const { return Error.empty(); }
};

// A kind a game adds: how to make the element and how to read its own fields.
struct UILayoutKind {
  std::function<std::unique_ptr<UIElement>()> Make;
  std::function<void(UIElement&, JsonFields&)> Read;
};

class UILayoutLoader {
 public:
  static UILayoutResult FromJson(const nlohmann::json& json, const std::string& source);
  static UILayoutResult Parse(const std::string& text, const std::string& source);
  static UILayoutResult LoadFile(const std::string& path);
  // Adds (or replaces) a kind; built-in kinds cannot be replaced. Register before content loads.
  static void RegisterKind(const std::string& kind, UILayoutKind definition);
  static bool HasKind(const std::string& kind);
};

}  // namespace tw
