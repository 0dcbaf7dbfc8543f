#pragma once
// Marks a trash bin: a carrying mode that finds one under the crosshair offers to throw the
// carried box away (the holder prepares it, the mode returns it to its pool).
#include "engine/runtime/GameObject.h"

namespace tillwick {

class TrashBin : public tw::Component {
 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
