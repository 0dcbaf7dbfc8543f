#include "game/computer/TabManager.h"

#include "engine/runtime/Log.h"
#include "game/computer/WindowTab.h"

namespace tillwick {

namespace {
void CollectTabs(tw::UIElement& e, std::vector<WindowTab*>& out) {
  for (auto& c : e.Children()) {
    if (auto* tab = dynamic_cast<WindowTab*>(c.get())) out.push_back(tab);
    CollectTabs(*c, out);
  }
}
}  // namespace

void TabManager::Collect() {
  if (m_Collected) return;
  m_Collected = true;
  CollectTabs(*this, m_Tabs);
  if (!m_Tabs.empty()) OpenTab(m_Tabs.front()->TabName);
}

const std::vector<WindowTab*>& TabManager::Tabs() {
  Collect();
  return m_Tabs;
}

void TabManager::OpenTab(const std::string& name) {
  Collect();
  bool found = false;
  for (WindowTab* tab : m_Tabs) found |= tab->TabName == name;
  // A name no tab has would leave the window blank: it is a layout fault, not a choice.
  if (!found) {
    tw::Log::Warning("TabManager \"" + Name + "\": no tab named \"" + name + "\"");
    return;
  }
  for (WindowTab* tab : m_Tabs) tab->SetActive(tab->TabName == name);
  m_Current = name;
}

}  // namespace tillwick
