#pragma once
// A window of the desktop (an app of the office, the market panel): a panel with a name that
// the switchers find it by. In a layout: { "kind": "window", "windowName": "Bills", ... }.
#include <string>

#include "engine/ui/UIPanel.h"

namespace tillwick {

class BaseWindow : public tw::UIPanel {
 public:
  BaseWindow() { BackgroundColor = {0, 0, 0, 0}; }

  std::string WindowName;

  virtual void Open() { SetActive(true); }
  virtual void Close() { SetActive(false); }
  bool IsOpen() const { return ActiveSelf(); }
};

}  // namespace tillwick
