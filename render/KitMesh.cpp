#include "render/KitMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tw::render {
namespace {

float Mm(float v) { return std::round(v * 1000.0f) / 1000.0f; }

std::vector<KitMeasures>& Interned() {
  static std::vector<KitMeasures> v;
  return v;
}

uint16_t Vertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.Positions.push_back(p);
  m.Normals.push_back(n);
  m.Uvs.push_back(uv);
  return uint16_t(m.Positions.size() - 1);
}

// An axis-aligned quad on the plane axis = value, facing sign along that axis, spanning
// [a0, a1] x [b0, b1] on the two other axes (in cyclic order). Face coordinates run over the whole
// face of the given extent, so pieces of one face line up.
void Quad(MeshData& m, int axis, float sign, float value, float a0, float a1, float b0, float b1, Vec3 extent) {
  int ua = (axis + 1) % 3, va = (axis + 2) % 3;
  Vec3 n{};
  n[axis] = sign;
  auto point = [&](float a, float b) {
    Vec3 p{};
    p[axis] = value;
    p[ua] = a;
    p[va] = b;
    return p;
  };
  auto uv = [&](Vec3 p) {
    Vec3 q{p.x / std::max(extent.x, 1e-4f), p.y / std::max(extent.y, 1e-4f), p.z / std::max(extent.z, 1e-4f)};
    if (axis == 1) return Vec2{sign > 0 ? q.x + 0.5f : 0.5f - q.x, q.z + 0.5f};
    if (axis == 2) return Vec2{sign > 0 ? 0.5f - q.x : q.x + 0.5f, q.y + 0.5f};
    return Vec2{sign > 0 ? q.z + 0.5f : 0.5f - q.z, q.y + 0.5f};
  };
  Vec3 p[4] = {point(a0, b0), point(a1, b0), point(a1, b1), point(a0, b1)};
  uint16_t i[4];
  for (int k = 0; k < 4; ++k) i[k] = Vertex(m, p[k], n, uv(p[k]));
  // (a, b) runs counter-clockwise about +axis in the right-hand sense: flip for the far side.
  if (sign > 0)
    m.Indices.insert(m.Indices.end(), {i[0], i[1], i[2], i[0], i[2], i[3]});
  else
    m.Indices.insert(m.Indices.end(), {i[0], i[2], i[1], i[0], i[3], i[2]});
}

// A solid box from lo to hi, its face coordinates over the shape's whole extent.
void Block(MeshData& m, Vec3 lo, Vec3 hi, Vec3 extent) {
  for (int axis = 0; axis < 3; ++axis) {
    int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    Quad(m, axis, 1, hi[axis], lo[ua], hi[ua], lo[va], hi[va], extent);
    Quad(m, axis, -1, lo[axis], lo[ua], hi[ua], lo[va], hi[va], extent);
  }
}

// A box with rounded edges: each face is a grid whose outer rows bend round the inner box, so
// neighbouring faces meet at 45 degrees along one line and the corners close without gaps.
void BevelBox(MeshData& m, Vec3 size, float radius) {
  Vec3 h = size * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}) * 0.98f);
  Vec3 inner = h - Vec3{r, r, r};
  constexpr int kSteps = 3;  // per half of a rounded edge
  auto coords = [&](float half, float in) {
    std::vector<float> c;
    for (int k = 0; k <= kSteps; ++k) c.push_back(-half + (half - in) * float(k) / kSteps);
    for (int k = 0; k <= kSteps; ++k) c.push_back(in + (half - in) * float(k) / kSteps);
    return c;
  };
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      std::vector<float> us = coords(h[ua], inner[ua]), vs = coords(h[va], inner[va]);
      uint16_t first = uint16_t(m.Positions.size());
      for (float v : vs)
        for (float u : us) {
          Vec3 p{};
          p[axis] = sign * h[axis];
          p[ua] = u;
          p[va] = v;
          Vec3 q{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y), std::clamp(p.z, -inner.z, inner.z)};
          Vec3 d = p - q;
          Vec3 n = d.SqrLength() > 1e-12f ? d.Normalized() : Vec3{};
          if (n.SqrLength() == 0) n[axis] = sign;
          Vec3 pos = r > 0 ? q + n * r : p;
          Vec3 fn{};
          fn[axis] = sign;
          Vec3 unit{p.x / size.x, p.y / size.y, p.z / size.z};
          Vec2 uv;
          if (axis == 1) uv = {sign > 0 ? unit.x + 0.5f : 0.5f - unit.x, unit.z + 0.5f};
          else if (axis == 2) uv = {sign > 0 ? 0.5f - unit.x : unit.x + 0.5f, unit.y + 0.5f};
          else uv = {sign > 0 ? unit.z + 0.5f : 0.5f - unit.z, unit.y + 0.5f};
          Vertex(m, pos, n, uv);
        }
      int stride = int(us.size());
      for (int j = 0; j + 1 < int(vs.size()); ++j)
        for (int i = 0; i + 1 < stride; ++i) {
          uint16_t a = uint16_t(first + j * stride + i), b = uint16_t(a + 1), c = uint16_t(b + stride),
                   d = uint16_t(a + stride);
          if (sign > 0)
            m.Indices.insert(m.Indices.end(), {a, b, c, a, c, d});
          else
            m.Indices.insert(m.Indices.end(), {a, c, b, a, d, c});
        }
    }
  }
}

// The twelve rails of an open box: four full-height posts, and the rails between them.
void Frame(MeshData& m, Vec3 size, float rail) {
  Vec3 h = size * 0.5f;
  float r = std::clamp(rail, 0.005f, std::min({h.x, h.y, h.z}));
  for (float a : {-1.0f, 1.0f})
    for (float b : {-1.0f, 1.0f}) {
      Vec3 post{a * (h.x - r * 0.5f), 0, b * (h.z - r * 0.5f)};
      Block(m, post - Vec3{r * 0.5f, h.y, r * 0.5f}, post + Vec3{r * 0.5f, h.y, r * 0.5f}, size);
      float y = a * (h.y - r * 0.5f);
      Vec3 xr{0, y, b * (h.z - r * 0.5f)};
      Block(m, xr - Vec3{h.x - r, r * 0.5f, r * 0.5f}, xr + Vec3{h.x - r, r * 0.5f, r * 0.5f}, size);
      Vec3 zr{b * (h.x - r * 0.5f), y, 0};
      Block(m, zr - Vec3{r * 0.5f, r * 0.5f, h.z - r}, zr + Vec3{r * 0.5f, r * 0.5f, h.z - r}, size);
    }
}

// A slab thin in z with a rectangular hole through it: front and back around the hole, the outer
// rim, and the hole's own sides (its reveal).
void Panel(MeshData& m, Vec3 size, Vec2 cut, Vec2 at) {
  Vec3 h = size * 0.5f;
  float x0 = std::clamp(at.x - cut.x * 0.5f, -h.x, h.x), x1 = std::clamp(at.x + cut.x * 0.5f, -h.x, h.x);
  float y0 = std::clamp(at.y - cut.y * 0.5f, -h.y, h.y), y1 = std::clamp(at.y + cut.y * 0.5f, -h.y, h.y);
  if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) {
    Block(m, h * -1.0f, h, size);
    return;
  }
  for (float s : {1.0f, -1.0f}) {
    // Quads on z faces take (x, y) in cyclic order (x, y) for axis 2: a = x, b = y.
    auto face = [&](float ax, float bx, float ay, float by) {
      if (bx - ax > 1e-4f && by - ay > 1e-4f) Quad(m, 2, s, s * h.z, ax, bx, ay, by, size);
    };
    face(-h.x, x0, -h.y, h.y);
    face(x1, h.x, -h.y, h.y);
    face(x0, x1, -h.y, y0);
    face(x0, x1, y1, h.y);
  }
  // Outer rim (left out where the hole reaches the edge: a doorway has no floor strip).
  Quad(m, 0, 1, h.x, -h.y, h.y, -h.z, h.z, size);
  Quad(m, 0, -1, -h.x, -h.y, h.y, -h.z, h.z, size);
  Quad(m, 1, 1, h.y, -h.z, h.z, -h.x, h.x, size);
  if (y0 > -h.y + 1e-4f) {
    Quad(m, 1, -1, -h.y, -h.z, h.z, -h.x, h.x, size);
  } else {
    Quad(m, 1, -1, -h.y, -h.z, h.z, -h.x, x0, size);
    Quad(m, 1, -1, -h.y, -h.z, h.z, x1, h.x, size);
  }
  // The reveal faces point into the hole.
  Quad(m, 0, 1, x0, y0, y1, -h.z, h.z, size);
  Quad(m, 0, -1, x1, y0, y1, -h.z, h.z, size);
  if (y0 > -h.y + 1e-4f) Quad(m, 1, 1, y0, -h.z, h.z, x0, x1, size);
  if (y1 < h.y - 1e-4f) Quad(m, 1, -1, y1, -h.z, h.z, x0, x1, size);
}

}  // namespace

KitMeasures KitMeasuresOf(const ShapeRenderer& r) {
  KitMeasures k;
  k.Kind = r.Kind;
  k.Size = {Mm(r.Size->x), Mm(r.Size->y), Mm(r.Size->z)};
  if (r.Kind == ShapeKind::BEVEL_BOX) k.Edge = Mm(r.Bevel);
  if (r.Kind == ShapeKind::FRAME) k.Edge = Mm(r.Rail);
  if (r.Kind == ShapeKind::PANEL) {
    k.Cutout = {Mm(r.Cutout->x), Mm(r.Cutout->y)};
    k.CutoutOffset = {Mm(r.CutoutOffset->x), Mm(r.CutoutOffset->y)};
  }
  return k;
}

int KitMeshKey(const KitMeasures& m) {
  auto& v = Interned();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == m) return int(i) + 1;
  v.push_back(m);
  return int(v.size());
}

KitMeasures KitMeasuresFromKey(int key) {
  auto& v = Interned();
  if (key < 1 || key > int(v.size())) return {};
  return v[size_t(key - 1)];
}

MeshData BuildKitMesh(ShapeKind kind, const KitMeasures& k) {
  MeshData m;
  Vec3 size{std::max(k.Size.x, 1e-3f), std::max(k.Size.y, 1e-3f), std::max(k.Size.z, 1e-3f)};
  switch (kind) {
    case ShapeKind::FRAME:
      Frame(m, size, k.Edge);
      break;
    case ShapeKind::PANEL:
      Panel(m, size, k.Cutout, k.CutoutOffset);
      break;
    default:
      BevelBox(m, size, k.Edge);
      break;
  }
  return m;
}

}  // namespace tw::render
