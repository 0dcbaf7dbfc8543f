#pragma once
// The small "saving" indicator shown after a save from the pause or settings menu.
#include <string>

#include "engine/runtime/Singleton.h"
#include "engine/ui/UIElement.h"

namespace tillwick {

class SavingCanvas : public tw::Singleton<SavingCanvas> {
 public:
  std::string m_GroupPath;  // resolved on the current canvas
  tw::UIElement* m_Group = nullptr;
  float m_FadeInDuration = 0.25f;
  float m_FadeOutDuration = 0.4f;
  float m_Lifetime = 1.5f;

  // Shows the indicator on real time, then hides it.
  void PlaySavingIndicator();

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
