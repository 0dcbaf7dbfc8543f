#pragma once
// A scene object that puts an authored UI layout (content/ui/*.json) on the canvas while it
// lives. It wakes before every game component, so their paths into the UI resolve.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/GameObject.h"

namespace tw {

class UIElement;
class FieldReader;

// Reads a field naming a layout file ("ui/PlayerHUD.json", relative to the content folder),
// reads the file and builds the layout once to check it, so a screen that is built later while
// the game runs (the HUD, hint entries) stops the game at load when it is broken. Gives back the
// document; null when the field is absent or empty and not `required`.
nlohmann::json ReadLayoutField(FieldReader& f, const std::string& key, std::string& path, bool required = false);

class UILayout : public Component {
 public:
  std::string Layout;  // relative to the content folder
  int SortOrder = 0;
  nlohmann::json Document;  // read and checked when the content is loaded

  UIElement* Root() const { return m_Root; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  UIElement* m_Root = nullptr;
};

}  // namespace tw
