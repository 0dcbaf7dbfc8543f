#pragma once
// The collider shapes. Sizes are in the object's frame and grow with its scale: a box per axis,
// a sphere by the largest axis, a capsule's radius by the larger of x and z and its height by y.
#include <vector>

#include "engine/physics/Collider.h"

namespace tw {

class BoxCollider : public Collider {
 public:
  Watched<Vec3> Center{this};
  Watched<Vec3> Size{this, {1, 1, 1}};

 protected:
  void Describe(ShapeDesc& out) const override;
  bool Matches(const ShapeDesc& built) const override;
};

class SphereCollider : public Collider {
 public:
  Watched<Vec3> Center{this};
  Watched<float> Radius{this, 0.5f};

 protected:
  void Describe(ShapeDesc& out) const override;
  bool Matches(const ShapeDesc& built) const override;
};

// Upright along the object's y axis; Height is the full height, caps included.
class CapsuleCollider : public Collider {
 public:
  Watched<Vec3> Center{this};
  Watched<float> Radius{this, 0.5f};
  Watched<float> Height{this, 2.0f};

 protected:
  void Describe(ShapeDesc& out) const override;
  bool Matches(const ShapeDesc& built) const override;
};

// The convex hull of a vertex list (concave meshes are hulled too).
class MeshCollider : public Collider {
 public:
  Watched<std::vector<Vec3>> Vertices{this};

 protected:
  void Describe(ShapeDesc& out) const override;
  bool Matches(const ShapeDesc& built) const override;
};

}  // namespace tw
