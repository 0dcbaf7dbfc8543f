#pragma once
// A zebra crossing as the cars see it: the striped area across the road, and whether anyone is
// on it or stepping onto it. The traffic works that out once a frame from the walkers and the
// player.
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

// Someone the cars give way to: where they are, where they are going, how wide they are.
struct StreetPerson {
  tw::Vec3 Position;
  tw::Vec3 Velocity;
  float Radius = 0.3f;
};

class ZebraCrossing : public tw::Component {
 public:
  // The stripes: x along the road (the object's local x), y across it (local z).
  tw::Vec2 m_Size{3, 8};
  // How far from the stripes someone walking onto them already counts.
  float m_ApproachMargin = 1.5f;

  // On the stripes (give or take a body's width), or within the margin and walking onto them
  // across the road. Someone walking past along the pavement does not count.
  bool Claims(const StreetPerson& person) const;
  // Whether the point lies on the stripes grown by `margin` on every side.
  bool Contains(tw::Vec3 point, float margin) const;

  void Refresh(const std::vector<StreetPerson>& people);
  bool Occupied() const { return m_Occupied; }

  void Configure(tw::FieldReader& fields);

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  bool m_Occupied = false;
};

}  // namespace tillwick
