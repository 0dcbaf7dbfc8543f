#pragma once
// Builds a UI tree from a JSON description, so screens are authored as data (content/ui/*.json).
// An element:
//   { "kind": "panel",            element, panel, text, image, button, toggle, slider,
//                                 inputField, dropdown, scrollList (default element)
//     "name": "Window", "active": true, "alpha": 1, "interactable": true, "blocksRaycasts": true,
//     "raycastTarget": true, "tag": "",
//     "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],   (0,0 top-left; y down)
//     "anchor": [x, y]       sets anchorMin, anchorMax and pivot at once
//     "stretch": 0           fills the parent with this inset
//     "position": [x, y], "size": [w, h], "scale": [x, y],
//     "color": "#RRGGBB[AA]", ...kind fields below..., "children": [ ... ] }
// Kind fields: panel "rounded"; text "text", "fontSize", "alignH" (left/center/right),
// "alignV" (top/middle/bottom), "wrap", "bold", "rich"; image "sprite", "fillAmount",
// "fillMethod" (none/horizontal/vertical/radial360), "preserveAspect"; button "label", "sprite",
// "pressedColor", "disabledColor"; toggle "isOn"; slider "min", "max", "value", "wholeNumbers";
// inputField "text", "placeholder", "fontSize", "characterLimit", "keypad" (text/number);
// dropdown "options", "value"; scrollList "spacing", "padding" (its children become rows under
// Content); animation (UIAnimation.h, on its parent) "id", "duration", "ease", "realTime",
// "fromAlpha", "fromOffset", "fromScale"; button "action" (a name its screen binds).
// A game adds its own kinds with RegisterKind: they read the element fields above (and a
// panel's, for a kind derived from UIPanel) and then their own.
// A field of the wrong type or a field no kind knows is an error naming the element's path.
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UIElement.h"

namespace tw {

// One element's fields while it is read; each Read leaves the value as it is when the key is
// absent, and throws (with the element's path) when the value has the wrong type.
class UILayoutFields {
 public:
  UILayoutFields(const nlohmann::json& j, std::string where) : m_J(j), m_Where(std::move(where)) {}

  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
  const nlohmann::json* Take(const std::string& key);
  void Read(const std::string& key, bool& out);
  void Read(const std::string& key, float& out);
  void Read(const std::string& key, size_t& out);
  void Read(const std::string& key, int& out);
  void Read(const std::string& key, std::string& out);
  void Read(const std::string& key, Vec2& out);
  void Read(const std::string& key, Color& out);
  void Read(const std::string& key, std::vector<std::string>& out);
  template <class E>
  void ReadEnum(const std::string& key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    std::string all;
    for (auto& [n, e] : names) all += std::string(all.empty() ? "" : ", ") + n;
    std::string name;
    if (!TakeName(key, name, all)) return;
    for (auto& [n, e] : names)
      if (name == n) {
        out = e;
        return;
      }
    Fail(key, "is not one of " + all);
  }
  void CheckAllRead() const;
  const std::string& Where() const { return m_Where; }

 private:
  // The text at key; false when absent; a value that is not text fails with the names allowed.
  bool TakeName(const std::string& key, std::string& out, const std::string& allowed);

  const nlohmann::json& m_J;
  std::string m_Where;
  std::set<std::string> m_Read;
};

// A kind a game adds: how to make the element and how to read its own fields.
struct UILayoutKind {
  std::function<std::unique_ptr<UIElement>()> Make;
  std::function<void(UIElement&, UILayoutFields&)> Read;
};

struct UILayoutResult {
  std::unique_ptr<UIElement> Root;
  std::string Error;  // empty on success
  bool Ok() const { return Error.empty(); }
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
