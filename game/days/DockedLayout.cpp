/*
 * Builds a layout from JSON and gives its ownership either to the window or to m_Detached, while
 * m_Root refers to it in both cases, so Find and Leave need not know which.
 */
#include "game/days/DockedLayout.h"

#include "engine/runtime/Log.h"
#include "engine/ui/UILayoutLoader.h"

namespace tillwick {

bool DockedLayout::Build(const nlohmann::json& layout, const std::string& layoutPath, tw::UIElement* window) {
  m_LayoutPath = layoutPath;
  tw::UILayoutResult built = tw::UILayoutLoader::FromJson(layout, layoutPath);
  if (!built.Ok()) {
    tw::Log::Error(built.Error);
    return false;
  }
  // Taken before the moves below, which leave built.Root empty.
  m_Root = tw::UIElement::Ref(built.Root.get());
  if (window)
    window->AddChild(std::move(built.Root));
  else
    m_Detached = std::move(built.Root);
  return true;
}

tw::UIElement::Ref DockedLayout::Find(const std::string& path, const std::string& owner) const {
  tw::UIElement* root = m_Root.Get();
  tw::UIElement* e = root ? root->Find(path) : nullptr;
  if (!e) tw::Log::Warning(owner + ": no element \"" + path + "\" in " + m_LayoutPath);
  return tw::UIElement::Ref(e);
}

void DockedLayout::Leave() {
  // Only a docked root has a parent to destroy it; a detached one goes with the reset.
  if (tw::UIElement* root = m_Root.Get(); root && root->Parent()) root->Parent()->DestroyChild(root);
  m_Detached.reset();
}

}  // namespace tillwick
