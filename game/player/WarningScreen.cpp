/*
 * Keeps the shown flag and applies it to the panel again at Start, so an earlier SetShow is not
 * lost.
 */
#include "game/player/WarningScreen.h"

#include "engine/ui/UIElement.h"
#include "game/player/PlayerFields.h"

namespace tillwick {

void WarningScreen::Start() { SetShow(m_Show); }

bool WarningScreen::Show() const { return m_Show; }

void WarningScreen::SetShow(bool show) {
  m_Show = show;
  if (tw::UIElement* screen = FindUI(m_Screen)) screen->SetActive(show);
}

}  // namespace tillwick
