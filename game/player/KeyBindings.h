#pragma once
// The player's controls and the keys and controller buttons they are pressed with, in one table:
// the dispatcher and the movement read their keys from it, the hint badges show and press the
// same keys, the settings' controls list lists it in this order and rebinds it, and the console
// opens on its key. (On a touch screen the on-screen controls press these keys too.)
//
// The table starts at the defaults; the settings apply the player's own bindings over them
// (ApplyBindings) and store them with the other settings. Rebinding a key or button that another
// control has swaps the two, so every control keeps one. A few are fixed: Escape cancels (and
// ends a wait for a key), the controller's Start opens the pause menu as cancel does, the walking
// keys walk, and the window's own keys (F2, F3, F11, F12) stay the window's.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace tw {
class Input;
}

namespace tillwick {

struct SettingsContainer;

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
  // The game console's overlay (when the console is part of the build).
  CONSOLE,
};

struct KeyBinding {
  PlayerControl Control;
  const char* Name;   // the control's action name, as hints name it ("Use", "ApproveCheckout")
  const char* Label;  // as the settings list shows it ("Use", "Approve payment")
  tw::KeyCode Key;    // the keyboard key now
  tw::KeyCode Pad;    // the controller button now (NONE: none)
  tw::KeyCode DefaultKey;
  tw::KeyCode DefaultPad;
};

// Every control, in the order above.
const std::vector<KeyBinding>& KeyBindings();
tw::KeyCode KeyFor(PlayerControl control);
tw::KeyCode PadFor(PlayerControl control);
// A control by its action name, case-insensitively; false for any other text.
bool ControlFromName(const std::string& name, PlayerControl& out);
const KeyBinding& BindingOf(PlayerControl control);

// The control's key or controller button this frame (cancel also on the controller's Start).
bool ControlDown(const tw::Input& input, PlayerControl control);
bool ControlHeld(const tw::Input& input, PlayerControl control);
bool ControlUp(const tw::Input& input, PlayerControl control);

// ---- Rebinding ----
struct RebindResult {
  bool Done = false;
  // The control that had the key or button before and now has the one given up (Swapped true).
  bool Swapped = false;
  PlayerControl Other = PlayerControl::USE;
  // Why it was refused (empty when done).
  std::string Refusal;
};
// Gives the control this key, or this button when it is a controller's: the column follows the
// code. A key another control has is swapped with it.
RebindResult Rebind(PlayerControl control, tw::KeyCode code);
// Whether the control's key (or button) can be changed at all.
bool KeyFixed(PlayerControl control);
bool PadFixed(PlayerControl control);
void ResetBindings();
// Counts every change, so what shows the keys knows when to look again.
int BindingsVersion();

// The player's bindings from the settings (names of controls and keys; missing ones keep the
// defaults, unknown ones are skipped with a warning), and back: only what differs from the
// defaults is stored, so a game that never rebinds takes new defaults with a new version.
void ApplyBindings(const SettingsContainer& settings);
void StoreBindings(SettingsContainer& settings);

// A key as the badges and the settings list print it: "E", "Space", "Shift", "Num Enter", "Esc".
std::string KeyLabel(tw::KeyCode key);

}  // namespace tillwick
