#pragma once
// Outlines the one object under the crosshair in the editor's outline colour.
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Singleton.h"

namespace tw {
class ShapeRenderer;
}

namespace tillwick {

class Highlightable;

class HighlightManager : public tw::Singleton<HighlightManager> {
 public:
  tw::Color m_OutlineColor{1.0f, 0.85f, 0.2f, 1};

  // None removes the outline.
  void SetHighlight(Highlightable* highlightable);
  Highlightable* Current() const { return m_Current.Get(); }
  // Adds renderers to (or drops them from) the object outlined now.
  void AddOrRemoveRenderer(const std::vector<tw::ShapeRenderer*>& renderers, bool add);

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  tw::Handle<Highlightable> m_Current;
};

}  // namespace tillwick
