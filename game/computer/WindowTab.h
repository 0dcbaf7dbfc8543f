#pragma once
// One page of a tabbed window (a bank's "Loans"), or anything that shows with it (the selected
// look of its tab button). A TabManager shows every tab of the chosen name and hides the rest.
// In a layout: { "kind": "windowTab", "tabName": "Loans", ... }, drawn as a panel (clear unless
// it is given a colour).
#include <string>

#include "engine/ui/UIPanel.h"

namespace tillwick {

class WindowTab : public tw::UIPanel {
 public:
  WindowTab() {
    BackgroundColor = {0, 0, 0, 0};
    RaycastTarget = false;
  }
  std::string TabName;
};

}  // namespace tillwick
