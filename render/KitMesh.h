#pragma once
// The art kit's meshes that cannot be scaled from a unit shape without warping: a bevelled box
// (its rounded edges keep their radius), a frame (rails keep their thickness) and a panel with a
// cut-out (the hole keeps its size). Each is built at its real size, once per set of measures;
// the measures are interned so that a batch key can name them by a small number.
#include "engine/graphics/Renderables.h"
#include "render/ShapeMesh.h"

namespace tw::render {

inline bool IsKitMeshKind(ShapeKind k) { return k == ShapeKind::BEVEL_BOX || k == ShapeKind::FRAME || k == ShapeKind::PANEL; }

struct KitMeasures {
  ShapeKind Kind = ShapeKind::BEVEL_BOX;
  Vec3 Size{1, 1, 1};
  float Edge = 0;  // bevel radius or rail thickness
  Vec2 Cutout{}, CutoutOffset{};
  bool operator==(const KitMeasures&) const = default;
};

// A renderer's measures, rounded to millimetres (so near-equal shapes share a mesh).
KitMeasures KitMeasuresOf(const ShapeRenderer& r);
// A number for the measures, the same for equal measures; never 0.
int KitMeshKey(const KitMeasures& m);
KitMeasures KitMeasuresFromKey(int key);

MeshData BuildKitMesh(ShapeKind kind, const KitMeasures& m);

}  // namespace tw::render
