#pragma once
// What the desktop's buttons do, named in the layout ("action" of a button) so every switch of
// the screen can be read there. One button may do several things, separated by ";":
//
//   "SelectPanel 1"                  ShopManager::Select_Panel(1)
//   "SelectCategory 0"               the enclosing AppWindow's SelectCategory(0)
//   "OpenTab Loans"                  the enclosing TabManager's OpenTab("Loans")
//   "OpenApp Bank", "CloseApp Bank"  ComputerOperatingSystem::OpenApp / CloseApp
//   "OpenCart", "CloseCart"          the cart window (ShopManager::ShowCartWindow)
//   "Back"                           leave the computer (ShopManager::Back)
//
// Buttons without an action are left to the screens that own them (they bind their own).
#include <string>
#include <vector>

namespace tw {
class UIButton;
class UIElement;
}  // namespace tw

namespace tillwick {

class ShopManager;

struct DesktopAction {
  std::string Verb;
  std::string Argument;
};

// The actions of a button's text; false (with the reason) when any part is not one of the above.
bool ParseDesktopActions(const std::string& text, std::vector<DesktopAction>& out, std::string& error);
// Connects every button with an action below root; a malformed one is logged and left unbound.
// AppWindows and TabManagers below root are made ready (their first category and tab chosen).
void BindDesktopActions(tw::UIElement& root, ShopManager& shop);
// Every button below root, in tree order, inactive ones included.
std::vector<tw::UIButton*> DesktopButtons(tw::UIElement& root);

}  // namespace tillwick
