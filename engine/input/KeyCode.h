#pragma once
// Keyboard keys and game-controller buttons as the game reads them. Hardware keys and the
// on-screen buttons produce the same codes. Names are the ones input scripts and settings use
// ("E", "Space", "LeftShift", "Alpha1", "PadA", "PadLeftTrigger").
#include <string>

namespace tw {

enum class KeyCode {
  NONE = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  ALPHA0, ALPHA1, ALPHA2, ALPHA3, ALPHA4, ALPHA5, ALPHA6, ALPHA7, ALPHA8, ALPHA9,
  KEYPAD0, KEYPAD1, KEYPAD2, KEYPAD3, KEYPAD4, KEYPAD5, KEYPAD6, KEYPAD7, KEYPAD8, KEYPAD9,
  KEYPAD_PERIOD, KEYPAD_ENTER,
  SPACE, RETURN, ESCAPE, BACKSPACE, TAB, DELETE, INSERT, HOME, END, PAGE_UP, PAGE_DOWN,
  LEFT_SHIFT, RIGHT_SHIFT, LEFT_CONTROL, RIGHT_CONTROL, LEFT_ALT, RIGHT_ALT,
  UP_ARROW, DOWN_ARROW, LEFT_ARROW, RIGHT_ARROW,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  PERIOD, COMMA, MINUS, PLUS, SLASH,
  BACKQUOTE,  // opens the game console
  // A game controller's buttons, by position (SDL's names: A is the bottom face button, B the
  // right one, X the left one, Y the top one, whatever a model prints on them). The triggers
  // count as buttons once pulled past half way.
  PAD_A, PAD_B, PAD_X, PAD_Y, PAD_BACK, PAD_START, PAD_LEFT_STICK, PAD_RIGHT_STICK,
  PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER, PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT,
  PAD_LEFT_TRIGGER, PAD_RIGHT_TRIGGER,
  COUNT
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::COUNT);

// "A", "Alpha1", "Space", "LeftShift", "KeypadEnter", "UpArrow", "F5"...; "None" for NONE.
const char* KeyCodeName(KeyCode key);
// Case-insensitive. Besides the names above, a single digit "1" means Alpha1, and "Enter" and
// "Esc" are accepted. False (and NONE) for an unknown name.
bool KeyCodeFromName(const std::string& name, KeyCode& out);
// A game controller's button rather than a key.
constexpr bool IsPadButton(KeyCode key) { return key >= KeyCode::PAD_A && key <= KeyCode::PAD_RIGHT_TRIGGER; }

}  // namespace tw
