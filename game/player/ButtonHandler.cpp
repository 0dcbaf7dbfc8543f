/*
 * Raises one event per click count; counts above two raise none.
 */
#include "game/player/ButtonHandler.h"

namespace tillwick {

void ButtonHandler::OnClick(const tw::UIPointerEvent& e) {
  if (e.ClickCount == 1)
    onClick.Invoke();
  else if (e.ClickCount == 2)
    onDoubleClick.Invoke();
}

}  // namespace tillwick
