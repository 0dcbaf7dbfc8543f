#pragma once
// The hint panel: one entry per action name, listing what the player can do now. On a touch
// screen it is also the action bar, each entry being the on-screen button of its action ("Tap");
// on a desktop the entry shows the key to press, and after a controller was used the mark of its
// button. The badges follow a rebinding and a change of device at once.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Singleton.h"
#include "engine/ui/UIElement.h"
#include "game/player/InputActionID.h"

namespace tillwick {

class InteractionHintsManager : public tw::Singleton<InteractionHintsManager> {
 public:
  std::string m_HintWindow = "PlayerHUD/Hints";
  // The entry template, relative to the content folder.
  std::string m_HintTemplate = "ui/HintEntry.json";
  float m_EntrySpacing = 8;

  // A screen that covers the HUD's hint corner (the computer's desktop) gives the hints a place of
  // its own while it is up; the entries move there and back. An empty path, or one not found,
  // means the HUD's panel.
  void DockIn(const std::string& windowPath);
  void Undock() { DockIn(std::string()); }

  void AddHint(const std::string& actionName, const std::string& hintText);
  void RemoveHint(const std::string& actionName);
  void Clear();

  bool HasHint(const std::string& actionName) const;
  // The entry's text, empty when there is none.
  std::string HintText(const std::string& actionName) const;
  std::vector<std::string> HintNames() const;
  tw::UIElement* Entry(const std::string& actionName) const;
  // Unknown names stand for the use button.
  static InputActionID ActionOf(const std::string& actionName);
  // What the badge of an action shows: "Tap", a key ("E") or a button's label ("A", "LB"; the
  // marks of a cross or a d-pad have none: see BadgeSprite).
  static std::string BadgeText(const std::string& actionName);

 protected:
  void Awake() override;
  // Looks again when the keys, the device or the layout changed.
  void Update() override;

 private:
  struct Hint {
    std::string Name;
    tw::UIElement* Element;
  };
  std::unique_ptr<tw::UIElement> MakeEntry();
  void Label(tw::UIElement* entry, const std::string& actionName);
  struct Shown {
    int Bindings = -1;
    int Device = -1;
    int Model = -1;
    bool Touch = false;
    bool operator==(const Shown&) const = default;
  };
  static Shown Now();
  Shown m_Shown;
  tw::Color m_KeyBadge{0.945f, 0.914f, 0.847f, 0.94f};
  tw::Color m_KeyText{0.17f, 0.2f, 0.25f, 1};
  bool m_KeyLookTaken = false;
  void Refresh();
  tw::UIElement* Window() const;

  std::string m_DockPath;
  nlohmann::json m_Template;
  std::vector<Hint> m_Hints;  // in the order added
  std::vector<std::unique_ptr<tw::UIElement>> m_Pool;
  std::vector<std::unique_ptr<tw::UIElement>> m_Detached;
};

}  // namespace tillwick
