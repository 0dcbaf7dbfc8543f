#pragma once
// The player's controls and the keys they are pressed with, in one table: the dispatcher reads
// its keys from it, the hint badges show and press the same keys, and the settings' key list will
// list it in this order. (On a touch screen the on-screen controls press these keys too.)
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace tillwick {

enum class PlayerControl {
  USE = 0,
  OPEN_CLOSE,
  TAKE,
  DROP,
  THROW,
  CLOSE,
  APPROVE_CHECKOUT,
  FINISH_DAY,
  CANCEL,
  ROTATE_CLOCKWISE,
  ROTATE_COUNTER_CLOCKWISE,
  JUMP,
  SPRINT,
  // The computer's desktop shown or hidden from a keyboard, without sitting down at it.
  SHOW_SHOP,
  HIDE_SHOP,
};

struct KeyBinding {
  PlayerControl Control;
  const char* Name;  // the control's action name, as hints name it ("Use", "ApproveCheckout")
  tw::KeyCode Key;
};

// Every control, in the order above.
const std::vector<KeyBinding>& KeyBindings();
tw::KeyCode KeyFor(PlayerControl control);
// A control by its action name, case-insensitively; false for any other text.
bool ControlFromName(const std::string& name, PlayerControl& out);

}  // namespace tillwick
