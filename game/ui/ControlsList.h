#pragma once
// The settings' controls list: every control of the key table with its key and its controller
// button. Choosing one waits for the next key or button (Esc, or the controller's Start, leaves
// it as it was); a key another control had is swapped with it and a line says so; "Reset to
// defaults" puts the table back. Every change applies at once (the table is what the dispatcher,
// the badges and the console read) and is written to the settings container at once.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/ui/UIElement.h"
#include "game/player/KeyBindings.h"

namespace tillwick {

struct SettingsContainer;

class ControlsList {
 public:
  // Builds the panel under `parent` (hidden) and its opening button at `openButtonPath`.
  void Build(tw::UIElement* parent, SettingsContainer& settings);
  bool Shown() const;
  void Show(bool show);
  // Waits for the key (pad false) or the controller button of a control.
  void StartWaiting(PlayerControl control, bool pad);
  bool Waiting() const { return m_Waiting; }
  void CancelWaiting();
  void ResetToDefaults();
  // The cells' texts again (after a change, or the controller model changing).
  void Refresh();
  tw::UIElement* Panel() const { return m_Panel.Get(); }

 private:
  void Take(tw::KeyCode key);
  void SetLine(const std::string& text);
  void ShowCell(tw::UIElement* cell, tw::KeyCode code, bool fixed, bool waiting);

  SettingsContainer* m_Settings = nullptr;
  tw::UIElement::Ref m_Panel, m_Line;
  struct Row {
    PlayerControl Control;
    tw::UIElement::Ref Key, Pad;
  };
  std::vector<Row> m_Rows;
  bool m_Waiting = false;
  PlayerControl m_Control = PlayerControl::USE;
  bool m_Pad = false;
};

}  // namespace tillwick
