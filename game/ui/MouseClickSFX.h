#pragma once
// The click sound of buttons: every button at or under the listed UI paths plays the sound
// manager's mouse click when it is clicked.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tillwick {

class MouseClickSFX : public tw::Component {
 public:
  std::vector<std::string> m_Buttons;  // UI paths: a button, or a panel whose buttons click

  void Click();

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
