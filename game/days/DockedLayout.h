#pragma once
// A tab's own layout, built from content and docked into its desktop window. Without the window (a
// scene without the desktop) the layout is held here, unseen, so its owner still follows its
// records. Leaving takes the layout out of the window again.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/UIElement.h"

namespace tillwick {

class DockedLayout {
 public:
  // Builds the layout into the window (or holds it); false, with the error logged, when it does
  // not build.
  bool Build(const nlohmann::json& layout, const std::string& layoutPath, tw::UIElement* window);
  // An element of the layout; a warning naming the owner and the layout when it is missing.
  tw::UIElement::Ref Find(const std::string& path, const std::string& owner) const;
  tw::UIElement* Root() const { return m_Root.Get(); }
  void Leave();

 private:
  std::string m_LayoutPath;
  tw::UIElement::Ref m_Root;
  std::unique_ptr<tw::UIElement> m_Detached;
};

}  // namespace tillwick
