#pragma once
// The tabs of a window: every WindowTab below it, inactive ones included, collected once (the
// first time it is used, by which time its layout is complete). OpenTab shows every tab of that
// name and hides every other. In a layout: { "kind": "tabManager", ... } holding the tab bar
// and the pages; the first tab in the tree is open from the start.
#include <string>
#include <vector>

#include "engine/ui/UIElement.h"

namespace tillwick {

class WindowTab;

class TabManager : public tw::UIElement {
 public:
  TabManager() { RaycastTarget = false; }

  void OpenTab(const std::string& name);
  // The name last opened ("" before the first).
  const std::string& CurrentTab() const { return m_Current; }
  const std::vector<WindowTab*>& Tabs();
  // Collects the tabs and opens the first one; later calls do nothing.
  void Collect();

 private:
  std::vector<WindowTab*> m_Tabs;
  bool m_Collected = false;
  std::string m_Current;
};

}  // namespace tillwick
