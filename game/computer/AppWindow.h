#pragma once
// A window with a row of category headers ("Products" | "Furniture", a bank's "Loans" |
// "Payments"). SelectCategory fades the chosen header in and the others to half, and slides the
// underline under the chosen one; each header may have a page, shown while it is chosen.
// In a layout: { "kind": "appWindow", "windowName": "Bank", "headers": ["Tabs/TabBar/Loans", ...],
// "underline": "Tabs/TabBar/Loans/Underline", "pages": [...] }, paths below the window. The
// first category is chosen from the start, without animation.
#include <string>
#include <vector>

#include "game/computer/BaseWindow.h"

namespace tillwick {

class AppWindow : public BaseWindow {
 public:
  // Seconds of the fade and the underline's slide.
  float CategoryDuration = 0.2f;
  float UnselectedAlpha = 0.5f;

  tw::UIElement* Underline();
  const std::vector<tw::UIElement*>& HeaderBtns();
  const std::vector<tw::UIElement*>& Pages();

  void SelectCategory(int index);
  int SelectedCategory() const { return m_Selected; }

  // Layout paths, resolved the first time they are needed.
  std::string m_UnderlinePath;
  std::vector<std::string> m_HeaderPaths;
  std::vector<std::string> m_PagePaths;
  // Resolves the paths (logging any that is missing) and chooses the first category.
  void Bind();

 private:
  void Show(int index, bool animate);

  bool m_Bound = false;
  tw::UIElement* m_Underline = nullptr;
  std::vector<tw::UIElement*> m_Headers;
  std::vector<tw::UIElement*> m_Pages;
  int m_Selected = -1;
};

}  // namespace tillwick
