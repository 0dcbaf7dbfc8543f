/*
 * Keeps two lists: the renderers an outline should cover and, while one is shown, a copy of those
 * it covers. ShowOutline takes the copy and marks its renderers, and RemoveHighlight unmarks from
 * that copy, so it clears what was marked.
 */
#include "game/player/Highlightable.h"

#include <algorithm>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Log.h"

namespace tillwick {

void Highlightable::Awake() {
  if (RenderersToHighlight.empty()) RenderersToHighlight = GetGameObject()->GetComponentsInChildren<tw::ShapeRenderer>(true);
}

void Highlightable::OnDestroy() { RemoveHighlight(); }

void Highlightable::Mark(tw::ShapeRenderer* r, bool on, tw::Color color) {
  // Null entries in either list are skipped here, so callers need not check.
  if (!r) return;
  r->Outlined = on;
  if (on) r->OutlineColor = color;
}

void Highlightable::ShowOutline(tw::Color color) {
  // Unmark the old copy before replacing it: a renderer no longer in RenderersToHighlight would
  // otherwise keep its outline.
  if (m_Outline)
    for (auto* r : m_Outline->Renderers) Mark(r, false, {});
  m_Outline = Outline{color, RenderersToHighlight};
  for (auto* r : m_Outline->Renderers) Mark(r, true, color);
  Highlighted = true;
}

void Highlightable::ForceHighlight() { ShowOutline(kForcedColor); }

void Highlightable::RemoveHighlight() {
  if (m_Outline)
    for (auto* r : m_Outline->Renderers) Mark(r, false, {});
  m_Outline.reset();
  Highlighted = false;
}

// Adding a listed renderer or removing an unlisted one changes nothing, so calls may repeat.
void Highlightable::AddOrRemoveRenderer(const std::vector<tw::ShapeRenderer*>& renderers, bool add) {
  for (tw::ShapeRenderer* r : renderers) {
    auto it = std::find(RenderersToHighlight.begin(), RenderersToHighlight.end(), r);
    if (add) {
      if (it == RenderersToHighlight.end()) RenderersToHighlight.push_back(r);
    } else if (it != RenderersToHighlight.end()) {
      RenderersToHighlight.erase(it);
      if (m_Outline) {
        auto o = std::find(m_Outline->Renderers.begin(), m_Outline->Renderers.end(), r);
        if (o != m_Outline->Renderers.end()) {
          // Unmark before the erase, because RemoveHighlight no longer reaches a renderer that has
          // left the copy.
          Mark(r, false, {});
          m_Outline->Renderers.erase(o);
        }
      }
    }
  }
  if (!add || !Highlighted) return;
  if (!m_Outline) {
    tw::Log::Warning("Current highlighted doesn't have outline component");
    return;
  }
  for (tw::ShapeRenderer* r : renderers)
    if (std::find(m_Outline->Renderers.begin(), m_Outline->Renderers.end(), r) == m_Outline->Renderers.end()) {
      m_Outline->Renderers.push_back(r);
      Mark(r, true, m_Outline->OutlineColor);
    }
}

}  // namespace tillwick
