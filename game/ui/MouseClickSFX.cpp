/*
 * Adds the click sound to buttons by walking the UI tree under the listed paths once, at start.
 */
#include "game/ui/MouseClickSFX.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "game/ui/SFXManager.h"

namespace tillwick {

namespace {
// Tests the element itself before its children, so the same walk serves a single button and a
// whole panel.
void ForButtons(tw::UIElement& e, const std::function<void(tw::UIButton&)>& f) {
  if (auto* b = dynamic_cast<tw::UIButton*>(&e)) f(*b);
  for (const auto& c : e.Children()) ForButtons(*c, f);
}
}  // namespace

// At start, once every layout of the scene is on the canvas.
void MouseClickSFX::Start() {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (!canvas) return;
  for (const std::string& path : m_Buttons)
    if (tw::UIElement* e = canvas->Find(path))
      ForButtons(*e, [this](tw::UIButton& b) { b.onClick.Add(this, [this] { Click(); }); });
}

void MouseClickSFX::Click() {
  if (SFXManager* sfx = SFXManager::Instance()) sfx->PlayMouseClickSFX();
}

}  // namespace tillwick
