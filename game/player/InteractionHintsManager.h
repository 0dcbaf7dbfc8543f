#pragma once
// The hint panel: one entry per action name, listing what the player can do now. On a touch
// screen it is also the action bar, each entry being the on-screen button of its action; on a
// desktop the entry shows the key to press.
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

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  struct Hint {
    std::string Name;
    tw::UIElement* Element;
  };
  std::unique_ptr<tw::UIElement> MakeEntry();
  void Refresh();
  tw::UIElement* Window() const;

  nlohmann::json m_Template;
  std::vector<Hint> m_Hints;  // in the order added
  std::vector<std::unique_ptr<tw::UIElement>> m_Pool;
  std::vector<std::unique_ptr<tw::UIElement>> m_Detached;
};

}  // namespace tillwick
