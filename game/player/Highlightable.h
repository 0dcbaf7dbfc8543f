#pragma once
// An object that can be outlined: the renderers the outline covers, and whether it is outlined
// now. The outline itself is the renderers' Outlined flag and colour, which the window draws.
#include <optional>
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tw {
class ShapeRenderer;
}

namespace tillwick {

class Highlightable : public tw::Component {
 public:
  // Every shape of the object and its children when the content names none.
  std::vector<tw::ShapeRenderer*> RenderersToHighlight;
  bool Highlighted = false;

  static constexpr tw::Color kForcedColor{0.1f, 0.9f, 0.2f, 1};

  void AddOrRemoveRenderer(const std::vector<tw::ShapeRenderer*>& renderers, bool add);
  // A green outline independent of the highlight manager (products and money at the checkout).
  void ForceHighlight();
  void RemoveHighlight();

  // Called by the highlight manager.
  void ShowOutline(tw::Color color);
  bool HasOutline() const { return m_Outline.has_value(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  struct Outline {
    tw::Color OutlineColor;
    std::vector<tw::ShapeRenderer*> Renderers;  // the ones outlined now
  };
  void Mark(tw::ShapeRenderer* r, bool on, tw::Color color);
  std::optional<Outline> m_Outline;
};

}  // namespace tillwick
