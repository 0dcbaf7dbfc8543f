/*
 * Describes each shape from its authored fields, and checks an earlier description against those
 * fields as they are now. Describe and Matches must cover the same fields, or a change to one goes
 * unnoticed.
 */
#include "engine/physics/Colliders.h"

namespace tw {

void BoxCollider::Describe(ShapeDesc& out) const {
  out = {};
  out.Type = ShapeDesc::Kind::BOX;
  out.Center = Center;
  // Size is the full edge length: {1, 2, 4} gives half extents {0.5, 1, 2}.
  out.HalfExtents = Size.Get() * 0.5f;
}
bool BoxCollider::Matches(const ShapeDesc& b) const {
  return b.Type == ShapeDesc::Kind::BOX && b.Center == Center && b.HalfExtents == Size.Get() * 0.5f;
}

void SphereCollider::Describe(ShapeDesc& out) const {
  out = {};
  out.Type = ShapeDesc::Kind::SPHERE;
  out.Center = Center;
  out.Radius = Radius;
}
bool SphereCollider::Matches(const ShapeDesc& b) const {
  return b.Type == ShapeDesc::Kind::SPHERE && b.Center == Center && b.Radius == Radius;
}

void CapsuleCollider::Describe(ShapeDesc& out) const {
  out = {};
  out.Type = ShapeDesc::Kind::CAPSULE;
  out.Center = Center;
  out.Radius = Radius;
  out.Height = Height;
}
bool CapsuleCollider::Matches(const ShapeDesc& b) const {
  return b.Type == ShapeDesc::Kind::CAPSULE && b.Center == Center && b.Radius == Radius && b.Height == Height;
}

void MeshCollider::Describe(ShapeDesc& out) const {
  out = {};
  out.Type = ShapeDesc::Kind::CONVEX;
  out.Points = Vertices;
}
bool MeshCollider::Matches(const ShapeDesc& b) const {
  // Compares the points in order, so the same vertices reordered count as a change.
  return b.Type == ShapeDesc::Kind::CONVEX && b.Points == Vertices;
}

}  // namespace tw
