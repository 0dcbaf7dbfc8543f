#include <gtest/gtest.h>

#include "render/ShapeMesh.h"

using namespace tw;
using namespace tw::render;

namespace {

struct Bounds {
  Vec3 Min{1e9f, 1e9f, 1e9f}, Max{-1e9f, -1e9f, -1e9f};
};

Bounds BoundsOf(const MeshData& m) {
  Bounds b;
  for (Vec3 p : m.Positions)
    for (int i = 0; i < 3; ++i) {
      b.Min[i] = std::min(b.Min[i], p[i]);
      b.Max[i] = std::max(b.Max[i], p[i]);
    }
  return b;
}

}  // namespace

// Every unit mesh fills its unit extent, and each triangle winds outward and agrees with its
// vertex normals: a wrong winding shows up as a shape drawn inside out once the z mirror applies.
TEST(ShapeMesh, UnitShapesSpanTheirSizeAndWindOutward) {
  struct Case {
    ShapeKind Kind;
    Vec3 Extent;
  } cases[] = {{ShapeKind::BOX, {1, 1, 1}},      {ShapeKind::CYLINDER, {1, 1, 1}}, {ShapeKind::SPHERE, {1, 1, 1}},
               {ShapeKind::CAPSULE, {1, 2, 1}},  {ShapeKind::PLANE, {1, 0, 1}},    {ShapeKind::CONE, {1, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Kind));
    MeshData m = BuildUnitShape(c.Kind, 40);
    ASSERT_EQ(m.Positions.size(), m.Normals.size());
    ASSERT_EQ(m.Indices.size() % 3, 0u);
    ASSERT_FALSE(m.Indices.empty());
    Bounds b = BoundsOf(m);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.Max[i] - b.Min[i], c.Extent[i], 1e-3f) << "axis " << i;
      EXPECT_NEAR(b.Max[i] + b.Min[i], 0.0f, 1e-3f) << "axis " << i;
    }
    int wrong = 0;
    for (size_t t = 0; t < m.Indices.size(); t += 3) {
      uint16_t ia = m.Indices[t], ib = m.Indices[t + 1], ic = m.Indices[t + 2];
      ASSERT_LT(std::max({ia, ib, ic}), m.Positions.size());
      Vec3 a = m.Positions[ia], bb = m.Positions[ib], cc = m.Positions[ic];
      Vec3 face = Cross(bb - a, cc - a);
      if (face.SqrLength() < 1e-12f) continue;  // pole slivers
      Vec3 n = m.Normals[ia] + m.Normals[ib] + m.Normals[ic];
      if (Dot(face, n) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(ShapeMesh, ScaleTurnsTheUnitMeshIntoTheRendererSize) {
  EXPECT_EQ(ShapeScale(ShapeKind::BOX, {2, 3, 4}), (Vec3{2, 3, 4}));
  EXPECT_EQ(ShapeScale(ShapeKind::SPHERE, {0.5f, 9, 9}), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(ShapeScale(ShapeKind::PLANE, {3, 0, 5}), (Vec3{3, 1, 5}));
  // A capsule 0.5 wide and 1.8 tall uses the mesh of ratio 3.6 at scale 0.5: round caps.
  Vec3 size{0.5f, 1.8f, 0.5f};
  int key = CapsuleRatioKey(size);
  EXPECT_EQ(key, 72);
  Vec3 s = ShapeScale(ShapeKind::CAPSULE, size);
  EXPECT_NEAR(s.y * CapsuleRatioFromKey(key), 1.8f, 1e-4f);
  EXPECT_NEAR(s.y, s.x, 1e-4f);
  // Shorter than wide is still a sphere, never an inverted capsule.
  EXPECT_EQ(CapsuleRatioKey({1, 0.2f, 1}), 20);
}
