/*
 * Keeps the one live table of controls with their current and default codes, answers input queries
 * from it and changes it by rebinding. Lookups index the table by the PlayerControl value, while
 * stored settings find rows by name. Rebind checks a request fully before it touches the table,
 * and a code already in use is swapped, so a code stays unique within its column. Real changes end
 * in Changed(), which raises the version and hands the console its key. Loading settings resets
 * the table and then replays the stored names through Rebind, so saved bindings obey the same
 * rules as new ones.
 */
#include "game/player/KeyBindings.h"

#include <cctype>

#include "engine/console/Console.h"
#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "game/core/SaveContainers.h"

namespace tillwick {

namespace {

using tw::KeyCode;

// The rows must stay in the order of PlayerControl, because KeyFor, PadFor, BindingOf and Rebind
// use the enum value as the index. A control added to the enum needs its row at the same place.
std::vector<KeyBinding> DefaultTable() {
  using C = PlayerControl;
  auto row = [](C c, const char* name, const char* label, KeyCode key, KeyCode pad) {
    // The key and button are given twice: once as the current binding, once as the default that
    // StoreBindings compares with.
    return KeyBinding{c, name, label, key, pad, key, pad};
  };
  return {
      row(C::USE, "Use", "Use", KeyCode::E, KeyCode::PAD_A),
      row(C::OPEN_CLOSE, "OpenClose", "Second action", KeyCode::V, KeyCode::PAD_Y),
      row(C::TAKE, "Take", "Take", KeyCode::R, KeyCode::PAD_X),
      row(C::DROP, "Drop", "Drop", KeyCode::T, KeyCode::PAD_LEFT_TRIGGER),
      row(C::THROW, "Throw", "Throw", KeyCode::Y, KeyCode::PAD_RIGHT_TRIGGER),
      row(C::CLOSE, "Close", "Close", KeyCode::U, KeyCode::PAD_DOWN),
      row(C::APPROVE_CHECKOUT, "ApproveCheckout", "Approve payment", KeyCode::L, KeyCode::PAD_BACK),
      row(C::FINISH_DAY, "FinishDay", "Finish the day", KeyCode::KEYPAD_ENTER, KeyCode::PAD_UP),
      row(C::CANCEL, "Cancel", "Cancel / pause", KeyCode::ESCAPE, KeyCode::PAD_B),
      row(C::ROTATE_CLOCKWISE, "RotateClockwise", "Rotate clockwise", KeyCode::N, KeyCode::PAD_RIGHT_SHOULDER),
      row(C::ROTATE_COUNTER_CLOCKWISE, "RotateCounterClockwise", "Rotate anticlockwise", KeyCode::M,
          KeyCode::PAD_LEFT_SHOULDER),
      row(C::JUMP, "Jump", "Jump", KeyCode::SPACE, KeyCode::PAD_RIGHT_STICK),
      row(C::SPRINT, "Sprint", "Sprint", KeyCode::LEFT_SHIFT, KeyCode::PAD_LEFT_STICK),
      row(C::SHOW_SHOP, "ShowShop", "Show the computer", KeyCode::O, KeyCode::PAD_LEFT),
      row(C::HIDE_SHOP, "HideShop", "Hide the computer", KeyCode::P, KeyCode::PAD_RIGHT),
      row(C::CONSOLE, "Console", "Console", KeyCode::BACKQUOTE, KeyCode::NONE),
  };
}

// Built on first use, so it is ready whichever caller comes first. The reference is to the live
// table, and edits made through it skip Changed().
std::vector<KeyBinding>& Table() {
  static std::vector<KeyBinding> table = DefaultTable();
  return table;
}

int s_Version = 0;

// The console opens on its key of the table.
void Changed() {
  // OpenKey is a copy of the console's row, so it goes stale unless each change to the table comes
  // through here.
  ++s_Version;
  if (tw::Console* console = tw::Console::Current()) console->OpenKey = Table()[size_t(PlayerControl::CONSOLE)].Key;
}

// Compares without regard to case. The casts matter because tolower is undefined for negative char
// values.
bool SameText(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  // Both texts must end together, so "Use" does not match a longer name that starts with it.
  return i == a.size() && !b[i];
}

// Keys that type text: the console's key must not be one, or typing it would close the console.
bool TypesText(KeyCode k) {
  // The ranges rely on the letters, digits and keypad keys lying next to each other in KeyCode.
  return (k >= KeyCode::A && k <= KeyCode::Z) || (k >= KeyCode::ALPHA0 && k <= KeyCode::ALPHA9) ||
         (k >= KeyCode::KEYPAD0 && k <= KeyCode::KEYPAD_PERIOD) || k == KeyCode::SPACE ||
         (k >= KeyCode::PERIOD && k <= KeyCode::SLASH);
}

// Why no control may take this key or button (empty: any may).
std::string Reserved(KeyCode k) {
  // These codes are refused as new bindings only. Start is here because ControlDown and
  // ControlHeld read it for cancel whatever the table says.
  switch (k) {
    case KeyCode::W: case KeyCode::A: case KeyCode::S: case KeyCode::D:
    case KeyCode::UP_ARROW: case KeyCode::DOWN_ARROW: case KeyCode::LEFT_ARROW: case KeyCode::RIGHT_ARROW:
      return KeyLabel(k) + " walks; choose another key";
    case KeyCode::F2: case KeyCode::F3: case KeyCode::F11: case KeyCode::F12:
      return KeyLabel(k) + " is the window's own key; choose another";
    case KeyCode::ESCAPE: return "Esc cancels; choose another key";
    case KeyCode::PAD_START: return "Start opens the pause menu; choose another button";
    default: return {};
  }
}

// Returns a reference, so Rebind can both read and assign the column that fits the code.
KeyCode& Column(KeyBinding& b, bool pad) { return pad ? b.Pad : b.Key; }

}  // namespace

const std::vector<KeyBinding>& KeyBindings() { return Table(); }

const KeyBinding& BindingOf(PlayerControl control) {
  const auto& table = Table();
  size_t i = size_t(control);
  // A reference must refer to some row, so a control out of range gets the first one, where KeyFor
  // and PadFor answer NONE.
  return i < table.size() ? table[i] : table[0];
}

tw::KeyCode KeyFor(PlayerControl control) {
  size_t i = size_t(control);
  return i < Table().size() ? Table()[i].Key : tw::KeyCode::NONE;
}

tw::KeyCode PadFor(PlayerControl control) {
  size_t i = size_t(control);
  return i < Table().size() ? Table()[i].Pad : tw::KeyCode::NONE;
}

// Leaves out untouched when no name matches, so callers must test the result before reading it.
bool ControlFromName(const std::string& name, PlayerControl& out) {
  for (const KeyBinding& b : Table())
    if (SameText(name, b.Name)) {
      out = b.Control;
      return true;
    }
  return false;
}

bool ControlDown(const tw::Input& input, PlayerControl c) {
  return input.GetKeyDown(KeyFor(c)) || input.GetKeyDown(PadFor(c)) ||
         (c == PlayerControl::CANCEL && input.GetKeyDown(KeyCode::PAD_START));
}

bool ControlHeld(const tw::Input& input, PlayerControl c) {
  return input.GetKey(KeyFor(c)) || input.GetKey(PadFor(c)) ||
         (c == PlayerControl::CANCEL && input.GetKey(KeyCode::PAD_START));
}

// Up once neither is held any more, so letting go of one while the other holds ends nothing.
bool ControlUp(const tw::Input& input, PlayerControl c) {
  // With the key and the button both held, letting go of the key sets up, but the button still
  // counts as held and the result is false until it is released too.
  bool up = input.GetKeyUp(KeyFor(c)) || input.GetKeyUp(PadFor(c));
  return up && !ControlHeld(input, c);
}

bool KeyFixed(PlayerControl control) { return control == PlayerControl::CANCEL; }
bool PadFixed(PlayerControl control) { return control == PlayerControl::CONSOLE; }

// Each refusal returns before the first write, so a refused request leaves the table and the
// version as they were.
RebindResult Rebind(PlayerControl control, tw::KeyCode code) {
  RebindResult r;
  auto& table = Table();
  if (size_t(control) >= table.size() || code == KeyCode::NONE || code == KeyCode::COUNT) {
    r.Refusal = "That is no key";
    return r;
  }
  KeyBinding& mine = table[size_t(control)];
  bool pad = tw::IsPadButton(code);
  // Asking for the code it already has succeeds without raising the version. This comes before the
  // fixed and reserved tests, so Cancel on Esc is accepted.
  if (Column(mine, pad) == code) {
    r.Done = true;
    return r;
  }
  if (pad ? PadFixed(control) : KeyFixed(control)) {
    r.Refusal = std::string(mine.Label) + (pad ? " takes no controller button" : " stays on Esc");
    return r;
  }
  if (std::string why = Reserved(code); !why.empty()) {
    r.Refusal = why;
    return r;
  }
  // At most one row can match, since swaps keep the codes unique. NONE was turned away above, so
  // the console's empty button never counts as a match.
  KeyBinding* other = nullptr;
  for (KeyBinding& b : table)
    if (&b != &mine && Column(b, pad) == code) other = &b;
  if (!pad) {
    // The console keeps a key that types nothing, whichever way the swap goes.
    bool consoleTyping = (control == PlayerControl::CONSOLE && TypesText(code)) ||
                         (other && other->Control == PlayerControl::CONSOLE && TypesText(mine.Key));
    // Both directions are covered: the console cannot take E, and Use, while on E, cannot take the
    // console's key, since the swap would hand E to the console.
    if (consoleTyping) {
      r.Refusal = "The console needs a key that types nothing";
      return r;
    }
  }
  if (other) {
    if (pad ? PadFixed(other->Control) : KeyFixed(other->Control)) {
      r.Refusal = KeyLabel(code) + " is " + other->Label + "'s; choose another";
      return r;
    }
    // The other control must get the old code before mine is overwritten. Moving Take from R to T
    // gives Drop R first, and then Take gets T.
    Column(*other, pad) = Column(mine, pad);
    r.Swapped = true;
    r.Other = other->Control;
  }
  Column(mine, pad) = code;
  r.Done = true;
  Changed();
  return r;
}

void ResetBindings() {
  // Replaces all the rows, so a row reference from BindingOf must not be kept across a reset.
  Table() = DefaultTable();
  Changed();
}

int BindingsVersion() { return s_Version; }

void ApplyBindings(const SettingsContainer& settings) {
  // Starting from the defaults drops earlier rebinds, so a control that is absent from the
  // settings returns to its default.
  ResetBindings();
  auto apply = [](const std::map<std::string, std::string>& stored, bool pad) {
    for (const auto& [name, keyName] : stored) {
      PlayerControl control;
      KeyCode code;
      // The tests run in this order because code is set only once its name is recognised. The last
      // one matters because Rebind picks the column from the code, so a button listed among the
      // keys would change the wrong column.
      if (!ControlFromName(name, control) || !tw::KeyCodeFromName(keyName, code) || tw::IsPadButton(code) != pad) {
        tw::Log::Warning("Settings: no " + std::string(pad ? "button" : "key") + " binding '" + name + "' to '" + keyName +
                         "'; keeping the default");
        continue;
      }
      // A stored swap is two entries, such as Drop on R and Take on T. The first one swaps both
      // controls, and the second finds its key in place and changes nothing.
      RebindResult r = Rebind(control, code);
      if (!r.Done) tw::Log::Warning("Settings: " + name + " cannot be on " + keyName + ": " + r.Refusal);
    }
  };
  apply(settings.KeyBindings, false);
  apply(settings.PadBindings, true);
}

void StoreBindings(SettingsContainer& settings) {
  // Emptied first, so a control that is back on its default leaves no old entry behind.
  settings.KeyBindings.clear();
  settings.PadBindings.clear();
  for (const KeyBinding& b : Table()) {
    // Stores the engine's key name, which ApplyBindings reads back, and not KeyLabel's text, which
    // is for display.
    if (b.Key != b.DefaultKey) settings.KeyBindings[b.Name] = tw::KeyCodeName(b.Key);
    if (b.Pad != b.DefaultPad) settings.PadBindings[b.Name] = tw::KeyCodeName(b.Pad);
  }
}

std::string KeyLabel(tw::KeyCode key) {
  switch (key) {
    case KeyCode::NONE: return "None";
    case KeyCode::SPACE: return "Space";
    case KeyCode::RETURN: return "Enter";
    case KeyCode::ESCAPE: return "Esc";
    case KeyCode::BACKSPACE: return "Backspace";
    case KeyCode::PAGE_UP: return "Page Up";
    case KeyCode::PAGE_DOWN: return "Page Down";
    case KeyCode::KEYPAD_ENTER: return "Num Enter";
    case KeyCode::KEYPAD_PERIOD: return "Num .";
    case KeyCode::LEFT_SHIFT: return "Shift";
    case KeyCode::RIGHT_SHIFT: return "Right Shift";
    case KeyCode::LEFT_CONTROL: return "Ctrl";
    case KeyCode::RIGHT_CONTROL: return "Right Ctrl";
    case KeyCode::LEFT_ALT: return "Alt";
    case KeyCode::RIGHT_ALT: return "Alt Gr";
    case KeyCode::UP_ARROW: return "\xE2\x86\x91";
    case KeyCode::DOWN_ARROW: return "\xE2\x86\x93";
    case KeyCode::LEFT_ARROW: return "\xE2\x86\x90";
    case KeyCode::RIGHT_ARROW: return "\xE2\x86\x92";
    case KeyCode::PERIOD: return ".";
    case KeyCode::COMMA: return ",";
    case KeyCode::MINUS: return "-";
    case KeyCode::PLUS: return "+";
    case KeyCode::SLASH: return "/";
    case KeyCode::BACKQUOTE: return "`";
    case KeyCode::PAD_A: return "A";
    case KeyCode::PAD_B: return "B";
    case KeyCode::PAD_X: return "X";
    case KeyCode::PAD_Y: return "Y";
    case KeyCode::PAD_BACK: return "Back";
    case KeyCode::PAD_START: return "Start";
    case KeyCode::PAD_LEFT_STICK: return "LS";
    case KeyCode::PAD_RIGHT_STICK: return "RS";
    case KeyCode::PAD_LEFT_SHOULDER: return "LB";
    case KeyCode::PAD_RIGHT_SHOULDER: return "RB";
    case KeyCode::PAD_UP: return "D-pad up";
    case KeyCode::PAD_DOWN: return "D-pad down";
    case KeyCode::PAD_LEFT: return "D-pad left";
    case KeyCode::PAD_RIGHT: return "D-pad right";
    case KeyCode::PAD_LEFT_TRIGGER: return "LT";
    case KeyCode::PAD_RIGHT_TRIGGER: return "RT";
    default: break;
  }
  // Digits are worked out from their distance to zero, so ALPHA7 gives '0' + 7, "7". Keys with no
  // label of their own fall through to the engine's name.
  if (key >= KeyCode::ALPHA0 && key <= KeyCode::ALPHA9) return std::string(1, char('0' + int(key) - int(KeyCode::ALPHA0)));
  if (key >= KeyCode::KEYPAD0 && key <= KeyCode::KEYPAD9)
    return "Num " + std::string(1, char('0' + int(key) - int(KeyCode::KEYPAD0)));
  return tw::KeyCodeName(key);
}

}  // namespace tillwick
