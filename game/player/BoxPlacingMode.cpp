/*
 * Derives what a box shows from its placing, closed and product states; a change to one of them
 * runs Refresh, which works out both visibilities anew.
 */
#include "game/player/BoxPlacingMode.h"

namespace tillwick {

void BoxPlacingMode::PlacingMode(bool value, const HologramMaterial* hologram) {
  IPlacingMode::PlacingMode(value, hologram);
  Refresh();
}

void BoxPlacingMode::TriggerEntered(tw::Collider* other) {
  if (m_Racked) return;
  IPlacingMode::TriggerEntered(other);
}

void BoxPlacingMode::SetClosed(bool closed) {
  m_Closed = closed;
  Refresh();
}

void BoxPlacingMode::SetHoldsProduct(bool holds) {
  m_HoldsProduct = holds;
  Refresh();
}

// Needs no Refresh, as the look does not depend on the rack.
void BoxPlacingMode::SetRacked(bool racked) { m_Racked = racked; }

// An empty box shows no icon: there is nothing to picture.
void BoxPlacingMode::Refresh() {
  bool out = InPlacingMode();
  if (m_ProductsParent) m_ProductsParent->SetActive(!out);
  if (m_IconCanvas) m_IconCanvas->SetActive(m_HoldsProduct && !out && m_Closed);
}

}  // namespace tillwick
