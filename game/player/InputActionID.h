#pragma once
// Identifiers of the on-screen action buttons; the hint entries show the button of their action.
#include <string>

#include "engine/input/KeyCode.h"
#include "game/player/KeyBindings.h"

namespace tillwick {

enum class InputActionID {
  USE = 0,
  USE_HOLD = 1,
  TAKE = 2,
  APPROVE = 3,
  CANCEL = 4,
  DROP = 5,
  THROW = 6,
  SCROLL = 7,
  CLOSE = 8,
  SELL = 9,
  OPENCLOSE = 10,
};

constexpr int kInputActionCount = 11;

const char* InputActionName(InputActionID id);
// Reads an action name case-insensitively ("Use_Hold", "openclose"); false for any other text.
bool InputActionFromName(const std::string& name, InputActionID& out);
// The control of the key table that an action's button presses (USE for one without, SELL).
PlayerControl ControlOfAction(InputActionID id);
// The key an on-screen button of this action stands for (NONE when nothing reads one), from the
// one key table (KeyBindings.h).
tw::KeyCode KeyForAction(InputActionID id);
// The key a hint entry of this action name stands for. Mostly its identifier's key; a name that
// is no identifier but names a control of the key table ("ApproveCheckout" is L) gets that
// control's key, so its entry neither shows nor presses the use key. Any other name: the use key.
tw::KeyCode KeyForHint(const std::string& actionName);

}  // namespace tillwick
