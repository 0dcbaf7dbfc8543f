#include "game/player/InputActionID.h"

#include <cctype>

namespace tillwick {

namespace {
const char* const kNames[kInputActionCount] = {"USE",  "USE_HOLD", "TAKE",  "APPROVE", "CANCEL",   "DROP",
                                               "THROW", "SCROLL",  "CLOSE", "SELL",    "OPENCLOSE"};
}

const char* InputActionName(InputActionID id) {
  int i = int(id);
  return i >= 0 && i < kInputActionCount ? kNames[i] : "";
}

bool InputActionFromName(const std::string& name, InputActionID& out) {
  std::string upper;
  for (char c : name) upper += char(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < kInputActionCount; ++i)
    if (upper == kNames[i]) {
      out = InputActionID(i);
      return true;
    }
  return false;
}

tw::KeyCode KeyForHint(const std::string& actionName) {
  InputActionID id = InputActionID::USE;
  if (InputActionFromName(actionName, id)) return KeyForAction(id);
  std::string lower;
  for (char c : actionName) lower += char(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "approvecheckout") return tw::KeyCode::L;
  return KeyForAction(InputActionID::USE);
}

tw::KeyCode KeyForAction(InputActionID id) {
  using tw::KeyCode;
  switch (id) {
    case InputActionID::USE:
    case InputActionID::USE_HOLD: return KeyCode::E;
    case InputActionID::TAKE: return KeyCode::R;
    case InputActionID::APPROVE: return KeyCode::L;
    case InputActionID::CANCEL: return KeyCode::ESCAPE;
    case InputActionID::DROP: return KeyCode::T;
    case InputActionID::THROW: return KeyCode::Y;
    case InputActionID::SCROLL: return KeyCode::N;  // scrolling up turns the same way as N
    case InputActionID::CLOSE: return KeyCode::U;
    case InputActionID::OPENCLOSE: return KeyCode::V;
    case InputActionID::SELL: break;  // nothing in the dispatcher raises a sell
  }
  return KeyCode::NONE;
}

}  // namespace tillwick
