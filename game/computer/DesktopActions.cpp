/*
 * Turns the action text of desktop buttons into click handlers. The text is parsed and checked
 * once, when the buttons are bound, so a handler only walks a list of known verbs with valid
 * arguments. At the click those verbs are passed on to the shop, to the desktop's app windows, or
 * to the window or tab manager found around the button.
 */
#include "game/computer/DesktopActions.h"

#include <charconv>
#include <functional>

#include "engine/runtime/Log.h"
#include "engine/ui/UIButton.h"
#include "game/computer/AppWindow.h"
#include "game/computer/ComputerOperatingSystem.h"
#include "game/computer/ShopManager.h"
#include "game/computer/TabManager.h"

namespace tillwick {

namespace {

// For " Back " the first and last kept positions are 1 and 4, so 4 characters remain. Text of
// blanks alone gives an empty string.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The whole text must be a number that fits an int: "1x", "-1", an empty text and an overflowing
// number all fail. The std::stoi calls at the click rely on this and so cannot throw.
bool IsIndex(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() && v >= 0;
}

// Starts at the element itself and climbs, so the nearest match wins; a null element gives null.
template <class T>
T* Enclosing(tw::UIElement* e) {
  for (; e; e = e->Parent())
    if (auto* t = dynamic_cast<T*>(e)) return t;
  return nullptr;
}

void Walk(tw::UIElement& e, const std::function<void(tw::UIElement&)>& visit) {
  visit(e);
  for (auto& c : e.Children()) Walk(*c, visit);
}

}  // namespace

// On failure `out` may still hold the actions before the bad one, so the result must be checked
// before using it.
bool ParseDesktopActions(const std::string& text, std::vector<DesktopAction>& out, std::string& error) {
  out.clear();
  size_t from = 0;
  while (from <= text.size()) {
    size_t semi = text.find(';', from);
    std::string part = Trim(text.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
    // One past the end stops the loop after the last part. A trailing ";" leaves `from` at the
    // size, giving one more, empty part that is skipped.
    from = semi == std::string::npos ? text.size() + 1 : semi + 1;
    if (part.empty()) continue;
    size_t space = part.find(' ');
    // Only the first space splits, so "OpenTab My Loans" gives the argument "My Loans".
    DesktopAction a{part.substr(0, space), space == std::string::npos ? "" : Trim(part.substr(space + 1))};
    bool noArgument = a.Verb == "OpenCart" || a.Verb == "CloseCart" || a.Verb == "Back";
    bool index = a.Verb == "SelectPanel" || a.Verb == "SelectCategory";
    bool name = a.Verb == "OpenTab" || a.Verb == "OpenApp" || a.Verb == "CloseApp";
    if (!noArgument && !index && !name) {
      error = "unknown action \"" + a.Verb + "\"";
      return false;
    }
    if (noArgument && !a.Argument.empty()) {
      error = "\"" + a.Verb + "\" takes nothing after it";
      return false;
    }
    if (index && !IsIndex(a.Argument)) {
      error = "\"" + a.Verb + "\" wants an index, not \"" + a.Argument + "\"";
      return false;
    }
    if (name && a.Argument.empty()) {
      error = "\"" + a.Verb + "\" wants a name";
      return false;
    }
    out.push_back(std::move(a));
  }
  if (out.empty()) error = "no action";
  return !out.empty();
}

std::vector<tw::UIButton*> DesktopButtons(tw::UIElement& root) {
  std::vector<tw::UIButton*> out;
  Walk(root, [&](tw::UIElement& e) {
    if (auto* b = dynamic_cast<tw::UIButton*>(&e)) out.push_back(b);
  });
  return out;
}

void BindDesktopActions(tw::UIElement& root, ShopManager& shop) {
  // Windows and tab managers are prepared in a pass of their own, before any button is bound.
  Walk(root, [](tw::UIElement& e) {
    if (auto* app = dynamic_cast<AppWindow*>(&e)) app->Bind();
    if (auto* tabs = dynamic_cast<TabManager*>(&e)) tabs->Collect();
  });
  for (tw::UIButton* button : DesktopButtons(root)) {
    if (button->Action.empty()) continue;
    std::vector<DesktopAction> actions;
    std::string error;
    if (!ParseDesktopActions(button->Action, actions, error)) {
      tw::Log::Warning("Desktop button \"" + button->Path() + "\": " + error);
      continue;
    }
    // The targets are looked up at the click: the window or manager is found again then.
    tw::UIElement::Ref self(button);
    // The handler keeps its own copy of the parsed actions, so changing the button's text later
    // has no effect on it. The shop is held by reference and has to outlive the handler's use.
    button->onClick.Add(&shop, [&shop, self, actions] {
      tw::UIElement* b = self.Get();
      for (const DesktopAction& a : actions) {
        if (a.Verb == "SelectPanel") {
          shop.Select_Panel(std::stoi(a.Argument));
        } else if (a.Verb == "SelectCategory") {
          if (auto* app = Enclosing<AppWindow>(b)) app->SelectCategory(std::stoi(a.Argument));
          else tw::Log::Warning("Desktop button \"" + (b ? b->Path() : "") + "\": no AppWindow around it");
        } else if (a.Verb == "OpenTab") {
          if (auto* tabs = Enclosing<TabManager>(b)) tabs->OpenTab(a.Argument);
          else tw::Log::Warning("Desktop button \"" + (b ? b->Path() : "") + "\": no TabManager around it");
        } else if (a.Verb == "OpenApp" || a.Verb == "CloseApp") {
          ComputerOperatingSystem* os = ComputerOperatingSystem::Instance();
          // Only this action is dropped; the ones after it still run.
          if (!os) continue;
          if (a.Verb == "OpenApp") os->OpenApp(a.Argument);
          else os->CloseApp(a.Argument);
        } else if (a.Verb == "OpenCart" || a.Verb == "CloseCart") {
          shop.ShowCartWindow(a.Verb == "OpenCart");
        } else if (a.Verb == "Back") {
          shop.Back();
        }
      }
    });
  }
}

}  // namespace tillwick
