/*
 * Converts between key codes and their text names through one table, kNames, indexed by the enum's
 * value. KeyCodeName indexes it directly, while KeyCodeFromName tries a single digit, then a few
 * aliases, then searches the table without regard to case.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace tw {

namespace {

// The order must follow the KeyCode enum entry for entry: A is 1 in both, Alpha0 is 27. A name
// inserted out of place shifts the ones after it.
constexpr std::array<const char*, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7",
    "Keypad8", "Keypad9",
    "KeypadPeriod", "KeypadEnter",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Period", "Comma", "Minus", "Plus", "Slash",
    "BackQuote",
    "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart", "PadLeftStick", "PadRightStick",
    "PadLeftShoulder", "PadRightShoulder", "PadUp", "PadDown", "PadLeft", "PadRight",
    "PadLeftTrigger", "PadRightTrigger",
};

// Too few names would leave null entries at the end, which this stops at build time; it does not
// check the order.
static_assert(kNames.back() != nullptr, "every key code has a name");

bool EqualsIgnoreCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both must end together, so "Pad" does not match "PadA".
  return i == a.size() && b[i] == 0;
}

}  // namespace

// A value outside the table, such as COUNT, gives "None" instead of reading past the end.
const char* KeyCodeName(KeyCode key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCodeCount ? kNames[i] : "None";
}

bool KeyCodeFromName(const std::string& name, KeyCode& out) {
  out = KeyCode::NONE;
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    // Relies on ALPHA0 to ALPHA9 being consecutive: '7' - '0' is 7, giving ALPHA7.
    out = static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA0) + (name[0] - '0'));
    return true;
  }
  struct Alias { const char* Name; KeyCode Key; };
  static constexpr Alias kAliases[] = {
      {"Enter", KeyCode::RETURN}, {"Esc", KeyCode::ESCAPE}, {"Up", KeyCode::UP_ARROW},
      {"Down", KeyCode::DOWN_ARROW}, {"Left", KeyCode::LEFT_ARROW}, {"Right", KeyCode::RIGHT_ARROW}};
  for (const Alias& a : kAliases)
    if (EqualsIgnoreCase(name, a.Name)) {
      out = a.Key;
      return true;
    }
  // NONE is not a key anyone can press.
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (EqualsIgnoreCase(name, kNames[i])) {
      out = static_cast<KeyCode>(i);
      return true;
    }
  return false;
}

}  // namespace tw
