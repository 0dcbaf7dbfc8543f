#pragma once
// The desktop screen of the computer: the whole desktop (ShopPanel), its side bar of panels
// ("Market", "Office") with the selection marker, and the market's cart window with its opening
// animation "CartWindow". The desktop is authored as a UI layout on the same object; its buttons
// name what they do (DesktopActions.h). The keys O and P show and hide the screen, nothing more.
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"

namespace tw {
class FieldReader;
class UIElement;
}  // namespace tw

namespace tillwick {

class Computer;

class ShopManager : public tw::Singleton<ShopManager> {
 public:
  void Configure(tw::FieldReader& fields);

  tw::UIElement* ShopPanel = nullptr;
  tw::UIElement* CartWindow = nullptr;
  tw::UIElement* ShopSubPanel = nullptr;
  std::vector<tw::UIElement*> Panels;
  std::vector<tw::UIElement*> SideButtons;
  tw::UIElement* FocusPanel = nullptr;
  // Seconds the marker takes to slide to the chosen side button.
  float selectorSpeed = 0.25f;
  // The panels' slide when the desktop opens: ShopSubPanel moves from PanelStartPos to endpos
  // over selectorSpeed, both offsets from where the layout puts it (equal: no slide).
  tw::Vec2 endpos;
  tw::Vec2 PanelStartPos;
  std::string m_CartAnimationId = "CartWindow";
  std::string m_ClickSound = "MouseClick";

  void OpenCloseShop(bool isOpen);
  void Select_Panel(int index);
  // The cart window, opened by its button and closed by its close button (the ordering screen
  // drives it the same way): opening plays "CartWindow" forwards, closing backwards, and the
  // window hides at the rewound end.
  void ShowCartWindow(bool show);
  // The desktop's Back button: the computer leaves as the cancel key does.
  void Back();

  bool IsShopPanelShown() const;
  bool CartWindowShown() const;
  int SelectedPanel() const { return m_SelectedPanel; }
  // A close asked for while the cart window was shown, waiting for its animation's rewound end.
  bool ClosePending() const { return m_ClosePending; }
  tw::UIElement* DesktopRoot() const { return m_Root; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplyPanel(int index, bool animate);
  void OnCartRewound();
  void SubscribeToAnimation();

  std::string m_RootPath = "Desktop";
  std::string m_ShopPanelPath, m_CartWindowPath, m_ShopSubPanelPath, m_FocusPanelPath;
  std::vector<std::string> m_PanelPaths, m_SideButtonPaths;
  tw::UIElement* m_Root = nullptr;
  tw::Vec2 m_SubPanelRest;
  int m_SelectedPanel = -1;
  bool m_ClosePending = false;
  bool m_CartShown = false;
};

}  // namespace tillwick
