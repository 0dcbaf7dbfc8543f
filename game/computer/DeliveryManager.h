#pragma once
// Brings an order into the store at once: every box of it appears upright at the delivery point,
// stacked one on the other with a small gap, products at the bottom and furniture above; boxes
// of the tallest product kind stand `space` apart. A stack starts just above whatever still lies
// in its column and stops below the headroom; the next box then starts the next column of the
// delivery area, so no box spawns inside another or against the ceiling.
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataStock.h"

namespace tw {
class FieldReader;
class GameObject;
class Transform;
}  // namespace tw

namespace tillwick {

class DeliveryManager : public tw::Singleton<DeliveryManager> {
 public:
  // The step between boxes of unknown height, and between the tallest product boxes (0.26 m).
  float space = 0.27f;
  // The gap left between a box and the one it is stacked on, in metres.
  float m_Gap = 0.01f;
  tw::Transform* m_DeliveryPosition = nullptr;
  // The highest a box's top may reach above the point, in metres.
  float m_MaxStackHeight = 1.2f;
  // How high stacks may grow once every column is full (below the ceiling), in metres.
  float m_Headroom = 2.9f;
  // Where the columns stand, from the point in its own axes, filled in order (the first is the
  // point itself); and half the side of a column's square footprint.
  std::vector<tw::Vec3> m_Columns{{0, 0, 0}};
  float m_ColumnHalfSide = 0.44f;

  void Configure(tw::FieldReader& f);
  // Product lines (product id -> boxes) arrive as boxes filled as bought; furniture lines
  // (furniture id -> pieces) as one furniture box per piece.
  void Delivery(const CartData& cart);


 protected:
  bool WantsUpdates() const override { return false; }

 private:
  struct Column {
    tw::Vec3 Base;
    float Next = 0;  // height above the point of the next free place, a multiple of space
  };
  void BeginDelivery();
  // Where the next box of that height goes in this delivery (the column it fills grows).
  tw::Vec3 NextPlace(float height);
  // The top of the boxes lying in a column, above the point (0 for none).
  float TopOfBoxesAt(tw::Vec3 base) const;
  void Placed(tw::GameObject& box, float height);

  std::vector<Column> m_Open;
  size_t m_Column = 0;
};

}  // namespace tillwick
