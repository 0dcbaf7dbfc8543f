#pragma once
// The office of the desktop: its app windows ("Bills", "Bank", "Licenses", ...), found by name.
// OpenApp shows one and makes it current (the one shown before closes, as they share the office's
// window area); CloseApp hides it. While no app is open the office shows its hint to pick one.
#include <string>
#include <vector>

#include "engine/runtime/Singleton.h"

namespace tw {
class FieldReader;
class UIElement;
}  // namespace tw

namespace tillwick {

class BaseWindow;

class ComputerOperatingSystem : public tw::Singleton<ComputerOperatingSystem> {
 public:
  void Configure(tw::FieldReader& fields);

  // The first window whose WindowName is exactly `name` (case counts), or null.
  BaseWindow* GetAppWindowByName(const std::string& name) const;
  void OpenApp(const std::string& name);
  void CloseApp(const std::string& name);
  BaseWindow* CurrentWindow() const { return m_CurrentWindow; }
  const std::vector<BaseWindow*>& AppWindows() const { return m_AppWindows; }

  // Collects the windows below `root` (tests build the tree themselves).
  void SetRoot(tw::UIElement* root, tw::UIElement* emptyHint = nullptr);

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  void ShowEmptyHint();

  std::string m_RootPath;
  std::string m_EmptyHintPath;
  tw::UIElement* m_EmptyHint = nullptr;
  std::vector<BaseWindow*> m_AppWindows;
  BaseWindow* m_CurrentWindow = nullptr;
};

}  // namespace tillwick
