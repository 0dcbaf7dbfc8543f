/*
 * Gathers the windows of a desktop tree into one flat list and switches between them by name.
 * SetRoot fills the list and forgets the current window; OpenApp and CloseApp look a window up,
 * change it and then refresh the hint, whose visibility follows from whether a window is current.
 * The list holds plain pointers into the tree, so the tree has to outlive their use.
 */
#include "game/computer/ComputerOperatingSystem.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "game/computer/AppWindow.h"
#include "game/computer/DesktopUI.h"
#include "game/computer/TabManager.h"

namespace tillwick {

namespace {
// Visits parents before children, so of two windows with the same name the one earlier in the tree
// is found first. The root itself is not tested, only what lies below it.
void Collect(tw::UIElement& e, std::vector<BaseWindow*>& windows) {
  for (auto& c : e.Children()) {
    if (auto* w = dynamic_cast<BaseWindow*>(c.get())) windows.push_back(w);
    if (auto* app = dynamic_cast<AppWindow*>(c.get())) app->Bind();
    if (auto* tabs = dynamic_cast<TabManager*>(c.get())) tabs->Collect();
    Collect(*c, windows);
  }
}
}  // namespace

void ComputerOperatingSystem::Configure(tw::FieldReader& f) {
  f.Read("m_Root", m_RootPath);
  f.Read("m_EmptyHint", m_EmptyHintPath);
}

void ComputerOperatingSystem::Awake() {
  // A list already filled through SetRoot is kept.
  if (!m_AppWindows.empty()) return;
  tw::UIElement* root = FindDesktopElement(nullptr, m_RootPath, "ComputerOperatingSystem");
  SetRoot(root, FindDesktopElement(nullptr, m_EmptyHintPath, "ComputerOperatingSystem"));
}

void ComputerOperatingSystem::SetRoot(tw::UIElement* root, tw::UIElement* emptyHint) {
  m_AppWindows.clear();
  m_CurrentWindow = nullptr;
  m_EmptyHint = emptyHint;
  if (root) Collect(*root, m_AppWindows);
  ShowEmptyHint();
}

BaseWindow* ComputerOperatingSystem::GetAppWindowByName(const std::string& name) const {
  for (BaseWindow* w : m_AppWindows)
    if (w->WindowName == name) return w;
  return nullptr;
}

void ComputerOperatingSystem::OpenApp(const std::string& name) {
  BaseWindow* window = GetAppWindowByName(name);
  if (!window) {
    tw::Log::Warning("ComputerOperatingSystem: no app window named \"" + name + "\"");
    return;
  }
  // Opening the current window again skips the close.
  if (m_CurrentWindow && m_CurrentWindow != window) m_CurrentWindow->Close();
  window->Open();
  m_CurrentWindow = window;
  ShowEmptyHint();
}

void ComputerOperatingSystem::CloseApp(const std::string& name) {
  BaseWindow* window = GetAppWindowByName(name);
  if (!window) {
    tw::Log::Warning("ComputerOperatingSystem: no app window named \"" + name + "\"");
    return;
  }
  window->Close();
  // Closing a window that is not current leaves the current one, and so the hint, as they were.
  if (m_CurrentWindow == window) m_CurrentWindow = nullptr;
  ShowEmptyHint();
}

void ComputerOperatingSystem::ShowEmptyHint() {
  if (m_EmptyHint) m_EmptyHint->SetActive(m_CurrentWindow == nullptr);
}

}  // namespace tillwick
