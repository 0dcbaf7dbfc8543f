/*
 * Shows and hides the shop desktop and its cart window, and switches the desktop's panels from the
 * side bar. Configure reads element paths, and Awake turns them into elements, binds the desktop's
 * actions and hides both windows. Closing may take two steps: while the cart window is showing,
 * OpenCloseShop only sets m_ClosePending and plays the cart animation backwards, and OnCartRewound
 * hides the desktop at its end. Opening again in between cancels the pending close.
 */
#include "game/computer/ShopManager.h"

#include "engine/content/FieldReader.h"
#include "engine/input/Input.h"
#include "engine/runtime/Audio.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UITweens.h"
#include "game/computer/Computer.h"
#include "game/computer/DesktopActions.h"
#include "game/computer/DesktopUI.h"
#include "game/player/KeyBindings.h"

namespace tillwick {

// Only paths and settings are read here. Awake does the lookup, so this has to run first for the
// values to count.
void ShopManager::Configure(tw::FieldReader& f) {
  f.Read("m_Desktop", m_RootPath);
  f.Read("ShopPanel", m_ShopPanelPath);
  f.Read("CartWindow", m_CartWindowPath);
  f.Read("ShopSubPanel", m_ShopSubPanelPath);
  f.Read("Panels", m_PanelPaths);
  f.Read("SideButtons", m_SideButtonPaths);
  f.Read("FocusPanel", m_FocusPanelPath);
  f.Read("selectorSpeed", selectorSpeed);
  f.Read("endpos", endpos);
  f.Read("PanelStartPos", PanelStartPos);
  f.Read("m_CartAnimationId", m_CartAnimationId);
  f.Read("m_ClickSound", m_ClickSound);
}

void ShopManager::Awake() {
  const std::string who = "ShopManager";
  // Elements a test has set already stay as they are.
  if (!m_Root) m_Root = FindDesktopElement(nullptr, m_RootPath, who);
  if (!ShopPanel) ShopPanel = FindDesktopElement(nullptr, m_ShopPanelPath, who);
  if (!CartWindow) CartWindow = FindDesktopElement(nullptr, m_CartWindowPath, who);
  if (!ShopSubPanel) ShopSubPanel = FindDesktopElement(nullptr, m_ShopSubPanelPath, who);
  if (!FocusPanel) FocusPanel = FindDesktopElement(nullptr, m_FocusPanelPath, who);
  if (Panels.empty())
    for (const std::string& p : m_PanelPaths)
      if (tw::UIElement* e = FindDesktopElement(nullptr, p, who)) Panels.push_back(e);
  if (SideButtons.empty())
    for (const std::string& p : m_SideButtonPaths)
      if (tw::UIElement* e = FindDesktopElement(nullptr, p, who)) SideButtons.push_back(e);
  // Panels and buttons are paired by position, and a path that finds nothing adds no entry, so
  // unequal sizes mean that some pairs may not match.
  if (Panels.size() != SideButtons.size())
    tw::Log::Warning("ShopManager: " + std::to_string(Panels.size()) + " panels but " +
                     std::to_string(SideButtons.size()) + " side buttons");
  // Taken before any slide moves the panel; OpenCloseShop adds its offsets to this position, so
  // repeated openings do not drift.
  if (ShopSubPanel) m_SubPanelRest = ShopSubPanel->AnchoredPosition;

  if (m_Root) BindDesktopActions(*m_Root, *this);
  SubscribeToAnimation();
  if (ShopPanel) ShopPanel->SetActive(false);
  if (CartWindow) CartWindow->SetActive(false);
  // The first panel is chosen without the click sound or a slide, as nobody pressed a button.
  if (!Panels.empty()) ApplyPanel(0, false);
}

// Each animation with this id reports its own rewound end. A further report finds m_ClosePending
// already cleared and just hides the cart window again.
void ShopManager::SubscribeToAnimation() {
  for (tw::UIAnimation* a : tw::UIAnimation::FindAll(m_CartAnimationId))
    a->onRewound.Add(this, &ShopManager::OnCartRewound);
}

bool ShopManager::IsShopPanelShown() const { return ShopPanel && ShopPanel->ActiveSelf(); }

// Looks at the parents too, so a cart window left active under a hidden parent does not count as
// shown and does not hold up closing.
bool ShopManager::CartWindowShown() const { return CartWindow && CartWindow->ActiveInHierarchy(); }

// ---- Showing the desktop --------------------------------------------------------------------

void ShopManager::OpenCloseShop(bool isOpen) {
  if (!ShopPanel) return;
  if (isOpen) {
    // Read before the panel is activated, so that the slide plays only when the desktop was hidden
    // and not on a repeated open.
    bool wasShown = ShopPanel->ActiveSelf();
    ShopPanel->SetActive(true);
    // Reopened while the cart window was closing with the desktop: the cart comes back.
    if (m_ClosePending) {
      // Cleared before the animation turns round; left set, the next rewound end would hide the
      // desktop that was just reopened.
      m_ClosePending = false;
      tw::UIAnimation::PlayForwardById(m_CartAnimationId);
    }
    if (!wasShown && ShopSubPanel && PanelStartPos != endpos) {
      tw::Tweens::Kill(ShopSubPanel);
      // Both settings are offsets from the resting place: with rest (10, 0), PanelStartPos (0,
      // -200) and endpos (0, 0), the panel starts at (10, -200) and ends at (10, 0). Without a
      // tween manager or a positive speed it is put there at once.
      ShopSubPanel->AnchoredPosition = m_SubPanelRest + PanelStartPos;
      tw::Vec2 rest = m_SubPanelRest + endpos;
      if (tw::TweenManager::Get() && selectorSpeed > 0)
        tw::UITweens::AnchorMoveTo(*ShopSubPanel, rest, selectorSpeed)->SetEase(tw::Ease::OUT_CUBIC)->SetRealTime();
      else
        ShopSubPanel->AnchoredPosition = rest;
    }
    return;
  }
  if (!CartWindowShown()) {
    m_ClosePending = false;
    ShopPanel->SetActive(false);
    return;
  }
  // The cart window closes first; the desktop goes at its animation's rewound end.
  m_ClosePending = true;
  // Zero means that no animation played, so no rewound report would come and the close is finished
  // by hand. The flag is set before this call because OnCartRewound reads it.
  if (tw::UIAnimation::PlayBackwardsById(m_CartAnimationId) == 0) OnCartRewound();
}

void ShopManager::ShowCartWindow(bool show) {
  if (!CartWindow) return;
  if (show) {
    // Shown before the animation starts, as the window is inactive after Awake and after each
    // rewound end.
    CartWindow->SetActive(true);
    tw::UIAnimation::PlayForwardById(m_CartAnimationId);
    return;
  }
  if (!CartWindow->ActiveSelf()) return;
  if (tw::UIAnimation::PlayBackwardsById(m_CartAnimationId) == 0) OnCartRewound();
}

// The shared end of both ways to close the cart: ShowCartWindow hides the window alone, while a
// pending close takes the desktop with it.
void ShopManager::OnCartRewound() {
  if (CartWindow) CartWindow->SetActive(false);
  if (m_ClosePending) {
    m_ClosePending = false;
    if (ShopPanel) ShopPanel->SetActive(false);
  }
}

// A Computer among the parents decides what going back means; without one, the desktop simply
// closes.
void ShopManager::Back() {
  Computer* computer = GetGameObject()->GetComponentInParent<Computer>();
  if (computer)
    computer->Back();
  else
    OpenCloseShop(false);
}

// ---- Side bar -------------------------------------------------------------------------------

void ShopManager::Select_Panel(int index) {
  // The range is tested here because ApplyPanel indexes Panels without a check.
  if (index < 0 || index >= int(Panels.size())) {
    tw::Log::Warning("ShopManager: no panel " + std::to_string(index));
    return;
  }
  tw::Audio::Get().PlayEffect(m_ClickSound);
  ApplyPanel(index, true);
}

void ShopManager::ApplyPanel(int index, bool animate) {
  m_SelectedPanel = index;
  for (size_t i = 0; i < Panels.size(); ++i) Panels[i]->SetActive(int(i) == index);
  for (size_t i = 0; i < SideButtons.size(); ++i) SideButtons[i]->SetAlpha(int(i) == index ? 1.0f : 0.5f);
  Panels[size_t(index)]->SetAlpha(1);
  // With fewer buttons than panels, a late panel still opens, but there is no button for the
  // marker to move to.
  if (!FocusPanel || index >= int(SideButtons.size())) return;
  // The marker fills the chosen button, behind its label, and slides there from where it was.
  tw::UIElement* button = SideButtons[size_t(index)];
  // A slide still running from the previous choice would go on moving the marker after it changes
  // parent.
  tw::Tweens::Kill(FocusPanel);
  // Anchors stretched to the parent's corners with no extra size make the marker as large as its
  // button. They are set before the change of parent, so that the position kept is measured
  // against them and (0, 0) means exactly on the button.
  FocusPanel->AnchorMin = {0, 0};
  FocusPanel->AnchorMax = {1, 1};
  FocusPanel->Pivot = {0.5f, 0.5f};
  FocusPanel->SizeDelta = {0, 0};
  ReparentKeepingPlace(*FocusPanel, *button, true);
  if (animate && tw::TweenManager::Get() && selectorSpeed > 0)
    tw::UITweens::AnchorMoveTo(*FocusPanel, {0, 0}, selectorSpeed)->SetEase(tw::Ease::OUT_CUBIC)->SetRealTime();
  else
    FocusPanel->AnchoredPosition = {0, 0};
}

// ---- Keys -----------------------------------------------------------------------------------

void ShopManager::Update() {
  tw::Input* input = tw::Input::Current();
  if (!input) return;
  // Letters typed into a field (or the console) are text.
  if (input->TextFocused()) return;
  // The two keys are tested independently, show first: if both are down in one update, the desktop
  // opens and is then told to close.
  if (ControlDown(*input, PlayerControl::SHOW_SHOP)) OpenCloseShop(true);
  if (ControlDown(*input, PlayerControl::HIDE_SHOP)) OpenCloseShop(false);
}

}  // namespace tillwick
