#pragma once
// One cell of a checkout belt: where it sits in the grid and whether a unit covers it.
#include "engine/runtime/GameObject.h"

namespace tillwick {

class CheckoutBeltGrid : public tw::Component {
 public:
  tw::Vec2i Matrix;  // x across the belt, y along it (0 at the head)
  bool Occupied = false;

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
