#pragma once
// The player's screen overlay: crosshair, hint panel, hold ring, warning panels and the touch
// controls, built from a UI layout file into the canvas when the player wakes and taken out
// again when it goes. The other player components find their elements by path below it.
#include <string>

#include "engine/runtime/Singleton.h"
#include "engine/ui/UIElement.h"

namespace tillwick {

class PlayerHUD : public tw::Singleton<PlayerHUD> {
 public:
  // Relative to the content folder.
  std::string m_Layout = "ui/PlayerHUD.json";
  int m_SortOrder = 10;
  // The on-screen joystick, look area and action buttons (phones and tablets).
  bool m_TouchControls = false;

  tw::UIElement* Root() const { return m_Root.Get(); }
  tw::UIElement* Find(const std::string& path) const;
  bool TouchControls() const { return m_TouchControls; }
  void SetTouchControls(bool on);

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Follows the input model's touch mode (a touch device, or the window's switch).
  void Update() override;

 private:
  tw::UIElement::Ref m_Root;
  void SetSprint(bool on);
  bool m_Sprinting = false;  // the touch layout's sprint button holds the sprint key until tapped again
  tw::UIElement::Ref m_FinishDay;  // found once; the frame only asks whether it may show
};

}  // namespace tillwick
