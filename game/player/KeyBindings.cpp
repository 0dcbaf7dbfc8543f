#include "game/player/KeyBindings.h"

#include <cctype>

namespace tillwick {

const std::vector<KeyBinding>& KeyBindings() {
  using tw::KeyCode;
  static const std::vector<KeyBinding> table = {
      {PlayerControl::USE, "Use", KeyCode::E},
      {PlayerControl::OPEN_CLOSE, "OpenClose", KeyCode::V},
      {PlayerControl::TAKE, "Take", KeyCode::R},
      {PlayerControl::DROP, "Drop", KeyCode::T},
      {PlayerControl::THROW, "Throw", KeyCode::Y},
      {PlayerControl::CLOSE, "Close", KeyCode::U},
      {PlayerControl::APPROVE_CHECKOUT, "ApproveCheckout", KeyCode::L},
      {PlayerControl::FINISH_DAY, "FinishDay", KeyCode::KEYPAD_ENTER},
      {PlayerControl::CANCEL, "Cancel", KeyCode::ESCAPE},
      {PlayerControl::ROTATE_CLOCKWISE, "RotateClockwise", KeyCode::N},
      {PlayerControl::ROTATE_COUNTER_CLOCKWISE, "RotateCounterClockwise", KeyCode::M},
      {PlayerControl::JUMP, "Jump", KeyCode::SPACE},
      {PlayerControl::SPRINT, "Sprint", KeyCode::LEFT_SHIFT},
      {PlayerControl::SHOW_SHOP, "ShowShop", KeyCode::O},
      {PlayerControl::HIDE_SHOP, "HideShop", KeyCode::P},
  };
  return table;
}

tw::KeyCode KeyFor(PlayerControl control) {
  const auto& table = KeyBindings();
  size_t i = size_t(control);
  return i < table.size() ? table[i].Key : tw::KeyCode::NONE;
}

bool ControlFromName(const std::string& name, PlayerControl& out) {
  auto same = [](const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return i == a.size() && !b[i];
  };
  for (const KeyBinding& b : KeyBindings())
    if (same(name, b.Name)) {
      out = b.Control;
      return true;
    }
  return false;
}

}  // namespace tillwick
