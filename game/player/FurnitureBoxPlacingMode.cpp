/*
 * Runs the base class's switch first, then shows the icon only while InPlacingMode() is false.
 */
#include "game/player/FurnitureBoxPlacingMode.h"

namespace tillwick {

void FurnitureBoxPlacingMode::PlacingMode(bool value, const HologramMaterial* hologram) {
  IPlacingMode::PlacingMode(value, hologram);
  if (m_IconCanvas) m_IconCanvas->SetActive(!InPlacingMode());
}

}  // namespace tillwick
