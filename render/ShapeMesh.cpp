#include "render/ShapeMesh.h"

#include <cmath>

#include "render/KitMesh.h"

namespace tw::render {
namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 12;     // pole to pole of a sphere

uint16_t AddVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.Positions.push_back(p);
  m.Normals.push_back(n);
  m.Uvs.push_back(uv);
  return uint16_t(m.Positions.size() - 1);
}

// A quad a, b, c, d given counter-clockwise seen from outside (in the sense of the right-hand
// cross product, which is what the winding rule above asks for).
void AddQuad(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  m.Indices.insert(m.Indices.end(), {a, b, c, a, c, d});
}

// A box face's coordinate: across the face, u to the right and v up as seen from outside.
Vec2 FaceUv(Vec3 p, Vec3 n) {
  if (std::fabs(n.y) > 0.5f) return {n.y > 0 ? p.x + 0.5f : 0.5f - p.x, p.z + 0.5f};
  if (std::fabs(n.z) > 0.5f) return {n.z > 0 ? 0.5f - p.x : p.x + 0.5f, p.y + 0.5f};
  return {n.x > 0 ? p.z + 0.5f : 0.5f - p.z, p.y + 0.5f};
}

void BuildBox(MeshData& m) {
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n = axes[axis] * sign;
      Vec3 u = axes[(axis + 1) % 3] * 0.5f;
      Vec3 v = axes[(axis + 2) % 3] * 0.5f;
      if (sign < 0) std::swap(u, v);
      Vec3 c = n * 0.5f;
      uint16_t a = AddVertex(m, c - u - v, n, FaceUv(c - u - v, n)), b = AddVertex(m, c + u - v, n, FaceUv(c + u - v, n));
      uint16_t cc = AddVertex(m, c + u + v, n, FaceUv(c + u + v, n)), d = AddVertex(m, c - u + v, n, FaceUv(c - u + v, n));
      AddQuad(m, a, b, cc, d);
    }
  }
}

Vec3 Ring(int i, float radius, float y) {
  float a = 2.0f * kPi * float(i) / float(kSegments);
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(MeshData& m, float y, float radius, float facing) {
  Vec3 n{0, facing, 0};
  // Caps take the face coordinate of the side's bottom edge, so a band's colour runs over them.
  uint16_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.02f});
  uint16_t first = uint16_t(m.Positions.size());
  for (int i = 0; i <= kSegments; ++i) AddVertex(m, Ring(i, radius, y), n, {0.5f, 0.02f});
  for (int i = 0; i < kSegments; ++i) {
    uint16_t a = uint16_t(first + i), b = uint16_t(first + i + 1);
    // The ring runs from +x towards +z: seen from above (left-handed, y up) that is clockwise in
    // the right-hand sense, so the up-facing cap takes (centre, b, a).
    if (facing > 0)
      m.Indices.insert(m.Indices.end(), {centre, b, a});
    else
      m.Indices.insert(m.Indices.end(), {centre, a, b});
  }
}

// A surface of revolution from a profile of (radius, y, normal radius, normal y) points, bottom
// to top.
struct ProfilePoint {
  float Radius, Y, NormalRadius, NormalY;
};
void AddRevolution(MeshData& m, const std::vector<ProfilePoint>& profile) {
  uint16_t first = uint16_t(m.Positions.size());
  float y0 = profile.front().Y, y1 = profile.back().Y;
  for (const ProfilePoint& p : profile) {
    for (int i = 0; i <= kSegments; ++i) {
      // Round sides: around (the front, +z, at 0.5; the texture repeats across the seam at the
      // back) and up.
      Vec2 uv{float(i) / float(kSegments) + 0.25f, (p.Y - y0) / std::max(y1 - y0, 1e-4f)};
      Vec3 pos = Ring(i, p.Radius, p.Y);
      Vec3 dir = Ring(i, 1.0f, 0.0f);
      Vec3 n = Vec3{dir.x * p.NormalRadius, p.NormalY, dir.z * p.NormalRadius}.Normalized();
      AddVertex(m, pos, n, uv);
    }
  }
  const int stride = kSegments + 1;
  for (size_t r = 0; r + 1 < profile.size(); ++r) {
    for (int i = 0; i < kSegments; ++i) {
      uint16_t a = uint16_t(first + r * stride + i), b = uint16_t(a + 1);
      uint16_t c = uint16_t(b + stride), d = uint16_t(a + stride);
      // Bottom ring a -> b runs +x towards +z; going up to d: outward is (b - a) x (d - a) negated,
      // so the quad is taken as a, d, c, b.
      AddQuad(m, a, d, c, b);
    }
  }
}

void BuildSphere(MeshData& m, float radius, float yStretch) {
  // Upper and lower hemispheres split at the equator by yStretch (the capsule's straight part).
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= kRings; ++r) {
    float phi = -kPi / 2 + kPi * float(r) / float(kRings);
    float cr = std::cos(phi), sr = std::sin(phi);
    float y = sr * radius;
    if (r < kRings / 2) y -= yStretch;
    if (r > kRings / 2) y += yStretch;
    profile.push_back({cr * radius, y, cr, sr});
    if (r == kRings / 2 && yStretch > 0) {
      // The equator ring twice: bottom of the straight part, then its top.
      profile.back().Y = -yStretch;
      profile.push_back({radius, yStretch, 1, 0});
    }
  }
  AddRevolution(m, profile);
}

}  // namespace

int CapsuleRatioKey(Vec3 size) {
  float d = std::max(size.x, 1e-4f);
  float ratio = std::max(1.0f, size.y / d);  // a capsule is never shorter than a sphere
  return int(std::lround(ratio * 20.0f));
}

float CapsuleRatioFromKey(int key) { return std::max(1.0f, float(key) / 20.0f); }

MeshData BuildUnitShape(ShapeKind kind, int capsuleRatioKey) {
  MeshData m;
  switch (kind) {
    case ShapeKind::BOX:
      BuildBox(m);
      break;
    case ShapeKind::CYLINDER:
      AddRevolution(m, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
      AddCap(m, 0.5f, 0.5f, 1);
      AddCap(m, -0.5f, 0.5f, -1);
      break;
    case ShapeKind::SPHERE:
      BuildSphere(m, 0.5f, 0.0f);
      break;
    case ShapeKind::CAPSULE: {
      float height = CapsuleRatioFromKey(capsuleRatioKey);
      BuildSphere(m, 0.5f, (height - 1.0f) * 0.5f);
      break;
    }
    case ShapeKind::PLANE: {
      Vec3 n = Vec3::Up();
      uint16_t a = AddVertex(m, {-0.5f, 0, -0.5f}, n, {0, 0}), b = AddVertex(m, {-0.5f, 0, 0.5f}, n, {0, 1});
      uint16_t c = AddVertex(m, {0.5f, 0, 0.5f}, n, {1, 1}), d = AddVertex(m, {0.5f, 0, -0.5f}, n, {1, 0});
      AddQuad(m, a, b, c, d);
      break;
    }
    case ShapeKind::CONE: {
      // Slope normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised.
      AddRevolution(m, {{0.5f, -0.5f, 1, 0.5f}, {0.0f, 0.5f, 1, 0.5f}});
      AddCap(m, -0.5f, 0.5f, -1);
      break;
    }
    case ShapeKind::BEVEL_BOX:
    case ShapeKind::FRAME:
    case ShapeKind::PANEL:
      return BuildKitMesh(kind, KitMeasuresFromKey(capsuleRatioKey));
  }
  return m;
}

int MeshKeyOf(const ShapeRenderer& r) {
  switch (r.Kind) {
    case ShapeKind::CAPSULE: return CapsuleRatioKey(r.Size);
    case ShapeKind::BEVEL_BOX:
    case ShapeKind::FRAME:
    case ShapeKind::PANEL: return KitMeshKey(KitMeasuresOf(r));
    default: return 0;
  }
}

Vec3 ShapeScale(ShapeKind kind, Vec3 size) {
  switch (kind) {
    case ShapeKind::SPHERE:
      return {size.x, size.x, size.x};
    case ShapeKind::PLANE:
      return {size.x, 1.0f, size.z};
    case ShapeKind::CAPSULE: {
      float ratio = CapsuleRatioFromKey(CapsuleRatioKey(size));
      return {size.x, size.y / ratio, size.z};
    }
    case ShapeKind::BEVEL_BOX:
    case ShapeKind::FRAME:
    case ShapeKind::PANEL:
      return {1, 1, 1};
    default:
      return size;
  }
}

}  // namespace tw::render
