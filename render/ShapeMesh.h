#pragma once
// Unit meshes for the shape kinds, in the game's coordinates, centred on the origin. One mesh per
// kind is shared by every renderer of that kind and scaled by its Size. A capsule's caps must stay
// round, so its mesh depends on the ratio of height to diameter (quantised, see CapsuleRatioKey).
// Triangles wind so that Cross(b - a, c - a) points out of the shape. The art kit's bevelled box,
// frame and panel are built at their real size instead (KitMesh.h), one mesh per set of measures.
// Every vertex has a face coordinate (0..1 across a face, or around and up a round side) for
// textures stretched over a face, such as labels.
#include <cstdint>
#include <vector>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Math.h"

namespace tw::render {

struct MeshData {
  std::vector<Vec3> Positions;
  std::vector<Vec3> Normals;
  std::vector<Vec2> Uvs;
  std::vector<uint16_t> Indices;
};

// The key that picks a renderer's mesh beside its kind: the capsule ratio, the kit measures, or 0.
int MeshKeyOf(const ShapeRenderer& r);

// Capsule ratios are quantised to steps of 1/20 so that customers of similar build share a mesh.
int CapsuleRatioKey(Vec3 size);
float CapsuleRatioFromKey(int key);

// The unit mesh: box, cylinder, cone and capsule span 1 in x and z and 1 in y (the capsule ratio
// in y); sphere diameter 1; plane 1 x 1 in x and z, at y = 0, facing up.
MeshData BuildUnitShape(ShapeKind kind, int capsuleRatioKey = 20);

// The scale that turns the unit mesh into a renderer's Size (1 for the kit's real-size meshes).
Vec3 ShapeScale(ShapeKind kind, Vec3 size);

}  // namespace tw::render
