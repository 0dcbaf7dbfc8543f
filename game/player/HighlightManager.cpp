/*
 * Moves one outline from object to object: the old holder loses it before the new one gets it, and
 * setting the current object again does nothing.
 */
#include "game/player/HighlightManager.h"

#include "game/player/Highlightable.h"

namespace tillwick {

void HighlightManager::SetHighlight(Highlightable* h) {
  Highlightable* previous = m_Current.Get();
  if (h == previous) return;
  if (previous) previous->RemoveHighlight();
  m_Current.Reset(h);
  if (h) h->ShowOutline(m_OutlineColor);
}

void HighlightManager::AddOrRemoveRenderer(const std::vector<tw::ShapeRenderer*>& renderers, bool add) {
  if (Highlightable* h = m_Current.Get()) h->AddOrRemoveRenderer(renderers, add);
}

}  // namespace tillwick
