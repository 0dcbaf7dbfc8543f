#pragma once
// The placing look of a furniture box: its furniture icon is hidden while the hologram is out.
#include "game/core/PlacingMode.h"

namespace tillwick {

class FurnitureBoxPlacingMode : public IPlacingMode {
 public:
  tw::GameObject* m_IconCanvas = nullptr;  // the furniture icon on the box
  tw::Component* m_Box = nullptr;          // the furniture box this belongs to; the box sets it

  void PlacingMode(bool value, const HologramMaterial* hologram) override;
};

}  // namespace tillwick
