#pragma once
// Brings an order into the store at once: every box of it appears at the delivery point, stacked
// `space` apart, products at the bottom and furniture above. A delivery starts above boxes that
// still lie at the point, so none spawns inside another.
#include <memory>
#include <vector>

#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataStock.h"

namespace tw {
class FieldReader;
class Transform;
}  // namespace tw

namespace tillwick {

class DeliveryManager : public tw::Singleton<DeliveryManager> {
 public:
  float space = 0.6f;
  tw::Transform* m_DeliveryPosition = nullptr;

  void Configure(tw::FieldReader& f);
  // Product lines wait for the product boxes; furniture lines (furniture id -> pieces) arrive as
  // one furniture box per piece, each set up as a new box.
  void Delivery(const CartData& cart);

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  // How many stack places boxes already lying at the point take up.
  int OccupiedPlaces() const;
};

}  // namespace tillwick
