#pragma once
// The placing look of a product box: while its hologram is out the products inside are hidden;
// the product icon on its side shows only on a closed box that holds a product, and not while
// placing. A box on a rack counts no overlaps (its neighbours touch it). The box keeps the small
// state this follows up to date through the setters.
#include "game/core/PlacingMode.h"

namespace tillwick {

class BoxPlacingMode : public IPlacingMode {
 public:
  tw::GameObject* m_ProductsParent = nullptr;  // the units shown inside an open box
  tw::GameObject* m_IconCanvas = nullptr;      // the product icon on a closed box
  tw::Component* m_Box = nullptr;              // the box this belongs to; the box sets it

  void PlacingMode(bool value, const HologramMaterial* hologram) override;
  void TriggerEntered(tw::Collider* other) override;

  bool Closed() const { return m_Closed; }
  void SetClosed(bool closed);
  bool HoldsProduct() const { return m_HoldsProduct; }
  void SetHoldsProduct(bool holds);
  bool Racked() const { return m_Racked; }
  void SetRacked(bool racked);

 private:
  void Refresh();

  bool m_Closed = true;
  bool m_HoldsProduct = false;
  bool m_Racked = false;
};

}  // namespace tillwick
