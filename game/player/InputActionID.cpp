/*
 * Leads from the text of an action name to an identifier, from there to a control and on to a key.
 * KeyForHint tries action names first, then control names, and ends at the use key.
 */
#include "game/player/InputActionID.h"

#include <cctype>

#include "game/player/KeyBindings.h"

namespace tillwick {

namespace {
// Indexed by the enum's value, so the order must follow InputActionID. The names must be upper
// case, since InputActionFromName compares them with upper-cased input.
const char* const kNames[kInputActionCount] = {"USE",  "USE_HOLD", "TAKE",  "APPROVE", "CANCEL",   "DROP",
                                               "THROW", "SCROLL",  "CLOSE", "SELL",    "OPENCLOSE"};
}

const char* InputActionName(InputActionID id) {
  int i = int(id);
  // A value outside 0 to 10 gives an empty string instead of an index past the table.
  return i >= 0 && i < kInputActionCount ? kNames[i] : "";
}

bool InputActionFromName(const std::string& name, InputActionID& out) {
  std::string upper;
  // "Use_Hold" becomes "USE_HOLD" and matches index 1. The cast keeps toupper defined for negative
  // chars.
  for (char c : name) upper += char(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < kInputActionCount; ++i)
    if (upper == kNames[i]) {
      out = InputActionID(i);
      return true;
    }
  // out is left untouched here, so a caller's preset value survives.
  return false;
}

// The button of an action presses the key of its control (KeyBindings.h).
PlayerControl ControlOfAction(InputActionID id) {
  switch (id) {
    case InputActionID::USE:
    case InputActionID::USE_HOLD: return PlayerControl::USE;
    case InputActionID::TAKE: return PlayerControl::TAKE;
    case InputActionID::APPROVE: return PlayerControl::APPROVE_CHECKOUT;
    case InputActionID::CANCEL: return PlayerControl::CANCEL;
    case InputActionID::DROP: return PlayerControl::DROP;
    case InputActionID::THROW: return PlayerControl::THROW;
    case InputActionID::SCROLL: return PlayerControl::ROTATE_CLOCKWISE;  // scrolling up turns the same way
    case InputActionID::CLOSE: return PlayerControl::CLOSE;
    case InputActionID::OPENCLOSE: return PlayerControl::OPEN_CLOSE;
    case InputActionID::SELL: return PlayerControl::TAKE;  // a held R sells what the mode offers
  }
  // Reached only by a value that is not a listed identifier.
  return PlayerControl::USE;
}

tw::KeyCode KeyForHint(const std::string& actionName) {
  InputActionID id = InputActionID::USE;
  if (InputActionFromName(actionName, id)) return KeyForAction(id);
  PlayerControl control = PlayerControl::USE;
  if (ControlFromName(actionName, control)) return KeyFor(control);
  return KeyFor(PlayerControl::USE);
}

tw::KeyCode KeyForAction(InputActionID id) {
  return KeyFor(ControlOfAction(id));
}

}  // namespace tillwick
