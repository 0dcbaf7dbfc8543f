/*
 * Packs shapes that share a mesh into batches, each drawn as one instanced mesh with its instances
 * stored without gaps. An Id leads through m_Slots to a batch and an index, and the batch's Owners
 * leads from the index back to the Id, so whatever moves an instance must correct both. Add,
 * Update and Remove write instance data at once but leave sorting, tightening bounds and showing
 * or hiding to Flush. Light chooses lights by the same bounds, so it gets the tightest ones after
 * Flush.
 */
#include "render/ShapeBatches.h"

#include <osg/CullFace>
#include <osg/FrontFace>
#include <algorithm>
#include <cmath>

#include "render/Shaders.h"
#include "render/ShapeMesh.h"

namespace tw::render {
namespace {

// With OSG's row vectors, matrix row `axis` is where that local axis lands in the world; ToGpu
// writes it as a column.
osg::Vec3 Column(const osg::Matrixf& m, int axis) { return {m(axis, 0), m(axis, 1), m(axis, 2)}; }

float Determinant(const osg::Matrixf& m) {
  return Column(m, 0) * (Column(m, 1) ^ Column(m, 2));
}

// The box the unit mesh's instance covers in the world.
osg::BoundingBox InstanceBox(const InstanceGpu& g, const osg::Vec3& half) {
  osg::BoundingBox box;
  osg::Vec3 c(g.World[0][3], g.World[1][3], g.World[2][3]);
  osg::Vec3 e;
  // Absolute matrix entries give the reach on world axis j under any rotation. A unit cube
  // stretched to 2 on x and turned 45 degrees about y reaches 1.41 * 0.5 + 0.71 * 0.5 = 1.06 on x.
  for (int j = 0; j < 3; ++j)
    e[j] = std::fabs(g.World[j][0]) * half.x() + std::fabs(g.World[j][1]) * half.y() + std::fabs(g.World[j][2]) * half.z();
  box.expandBy(c - e);
  box.expandBy(c + e);
  return box;
}

}  // namespace

// The determinant is negative when an odd number of axes is mirrored: scale (1, 1, -1) gives -1,
// (-1, 1, -1) gives 1. A flattened matrix gives 0 and counts as not mirrored.
bool IsMirrored(const osg::Matrixf& world) { return Determinant(world) < 0; }

void ToGpu(const InstanceData& d, InstanceGpu& g) {
  const osg::Matrixf& m = d.World;
  // OSG keeps row vectors (p' = p * M): the world position's coordinate j is column j of M.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) g.World[j][i] = m(i, j);
  // Normals turn by the inverse transpose of the linear part: its cofactors over its determinant.
  osg::Vec3 a0 = Column(m, 0), a1 = Column(m, 1), a2 = Column(m, 2);
  osg::Vec3 c0 = a1 ^ a2, c1 = a2 ^ a0, c2 = a0 ^ a1;
  float det = a0 * c0;
  // Dividing by the signed determinant keeps a mirrored instance's normals pointing outward. Scale
  // (2, 1, 1) has cofactors (1, 2, 2) and determinant 2, so normals scale by (0.5, 1, 1). Near
  // zero the cofactors stay undivided, which avoids a division by zero.
  float inv = std::fabs(det) > 1e-30f ? 1.0f / det : 1.0f;
  for (int r = 0; r < 3; ++r) {
    g.Normal[r][0] = c0[r] * inv;
    g.Normal[r][1] = c1[r] * inv;
    g.Normal[r][2] = c2[r] * inv;
    g.Normal[r][3] = 0;
  }
  for (int i = 0; i < 4; ++i) {
    g.Color[i] = d.Color[i];
    g.Emissive[i] = d.Emissive[i];
  }
}

ShapeBatches::ShapeBatches(std::vector<osg::ref_ptr<osg::Group>> opaqueParents,
                           osg::ref_ptr<osg::Group> transparentParent, bool lit)
    : m_OpaqueParents(std::move(opaqueParents)), m_TransparentParent(std::move(transparentParent)), m_Lit(lit) {}

// The parent groups can outlive this object and hold references to the meshes, so each mesh is
// taken out of every parent.
ShapeBatches::~ShapeBatches() {
  for (Batch& b : m_Batches)
    while (b.Mesh->getNumParents() > 0) b.Mesh->getParent(0)->removeChild(b.Mesh.get());
}

// Mirroring is part of the lookup because front-face winding is state of the whole mesh. Adding a
// batch can reallocate m_Batches and break references into it, so callers get an index and must
// fetch the batch afterwards.
uint32_t ShapeBatches::BatchFor(const BatchKey& key, bool mirrored) {
  auto it = m_BatchByKey.find({key, mirrored});
  if (it != m_BatchByKey.end()) return it->second;
  Batch b;
  b.Key = key;
  b.Mirrored = mirrored;
  MeshData mesh = BuildUnitShape(key.Kind, key.CapsuleKey);
  // What the mesh spans around its origin (unit shapes half a metre, the kit's their real size).
  b.LocalHalf = osg::Vec3(0, 0, 0);
  for (const Vec3& p : mesh.Positions)
    for (int i = 0; i < 3; ++i) b.LocalHalf[i] = std::max(b.LocalHalf[i], std::fabs(p[i]));
  b.Mesh = new InstancedMesh(mesh);
  osg::StateSet* ss = b.Mesh->getOrCreateStateSet();
  // Closed shapes show only their outside; a plane is seen from both sides.
  ss->setAttribute(new osg::CullFace(osg::CullFace::BACK));
  ss->setMode(GL_CULL_FACE, key.Kind == ShapeKind::PLANE ? osg::StateAttribute::OFF : osg::StateAttribute::ON);
  // The scene's front faces are clockwise (the z mirror); a mirrored instance turns them back.
  if (mirrored) ss->setAttribute(new osg::FrontFace(osg::FrontFace::COUNTER_CLOCKWISE));
  if (m_Lit) {
    b.LightCount = new osg::Uniform("tw_LightCount", 0);
    b.LightPosRange = new osg::Uniform(osg::Uniform::FLOAT_VEC4, "tw_LightPosRange", kMaxPointLights);
    b.LightColor = new osg::Uniform(osg::Uniform::FLOAT_VEC4, "tw_LightColor", kMaxPointLights);
    b.LightSpot = new osg::Uniform(osg::Uniform::FLOAT_VEC4, "tw_LightSpot", kMaxPointLights);
    for (unsigned i = 0; i < unsigned(kMaxPointLights); ++i) {
      b.LightPosRange->setElement(i, osg::Vec4());
      b.LightColor->setElement(i, osg::Vec4());
      b.LightSpot->setElement(i, osg::Vec4());
    }
    ss->addUniform(b.LightCount);
    ss->addUniform(b.LightPosRange);
    ss->addUniform(b.LightColor);
    ss->addUniform(b.LightSpot);
  }
  // Transparent batches are drawn once and keep Passes at 1. Without a transparent parent they go
  // under the opaque groups.
  if (key.Transparent && m_TransparentParent) {
    m_TransparentParent->addChild(b.Mesh);
  } else {
    for (auto& p : m_OpaqueParents) p->addChild(b.Mesh);
    b.Passes = int(m_OpaqueParents.size());
  }
  // Hidden until Flush finds an instance in it, in step with Shown starting as false.
  b.Mesh->setNodeMask(0);
  m_Batches.push_back(std::move(b));
  uint32_t index = uint32_t(m_Batches.size() - 1);
  m_BatchByKey[{key, mirrored}] = index;
  return index;
}

// ToGpu must fill g before InstanceBox reads its matrix. The bound only grows here, so after a
// move it still covers the old place.
void ShapeBatches::Place(Batch& b, uint32_t index, const InstanceData& data) {
  InstanceGpu& g = b.Mesh->Edit(index);
  ToGpu(data, g);
  b.Bounds.expandBy(InstanceBox(g, b.LocalHalf));
  b.Changed = true;
}

ShapeBatches::Id ShapeBatches::Add(const BatchKey& key, const InstanceData& data) {
  uint32_t bi = BatchFor(key, IsMirrored(data.World));
  Batch& b = m_Batches[bi];
  Id id;
  if (!m_FreeIds.empty()) {
    id = m_FreeIds.back();
    m_FreeIds.pop_back();
  } else {
    id = Id(m_Slots.size());
    m_Slots.emplace_back();
  }
  // New instances go at the end, and the mesh needs the slot before Place edits it.
  uint32_t index = uint32_t(b.Owners.size());
  b.Owners.push_back(id);
  b.Mesh->Resize(index + 1);
  Place(b, index, data);
  m_Slots[id] = {bi, index, true};
  return id;
}

void ShapeBatches::Update(Id id, const InstanceData& data) {
  if (id >= m_Slots.size() || !m_Slots[id].Used) return;
  Slot& s = m_Slots[id];
  Batch& b = m_Batches[s.Batch];
  if (IsMirrored(data.World) != b.Mirrored) {
    // A copy, because Add may reallocate m_Batches while still reading its key. Remove puts the id
    // on top of the free list and Add takes from the top, so the shape gets the same id back.
    BatchKey key = b.Key;
    Remove(id);
    Id again = Add(key, data);
    // Keep the caller's id: move the new slot into the old one.
    if (again != id) {
      m_Slots[id] = m_Slots[again];
      m_Batches[m_Slots[id].Batch].Owners[m_Slots[id].Index] = id;
      m_Slots[again].Used = false;
      m_FreeIds.push_back(again);
    }
    return;
  }
  ++b.Loosened;
  Place(b, s.Index, data);
}

// The last instance fills the gap: removing index 1 of 4 moves instance 3 to index 1 and corrects
// its owner's slot. Unknown or already freed ids are ignored. Add hands freed ids out again, so
// callers must forget them.
void ShapeBatches::Remove(Id id) {
  if (id >= m_Slots.size() || !m_Slots[id].Used) return;
  Slot s = m_Slots[id];
  Batch& b = m_Batches[s.Batch];
  uint32_t last = uint32_t(b.Owners.size() - 1);
  if (s.Index != last) {
    b.Mesh->Edit(s.Index) = b.Mesh->At(last);
    b.Owners[s.Index] = b.Owners[last];
    m_Slots[b.Owners[s.Index]].Index = s.Index;
  }
  b.Owners.pop_back();
  b.Mesh->Resize(last);
  ++b.Loosened;
  b.Changed = true;
  m_Slots[id].Used = false;
  m_FreeIds.push_back(id);
}

// Sorts by squared distance from the eye to each instance's origin, then moves data, owners and
// slot indexes together so that callers' ids still find their shapes.
void ShapeBatches::SortFarToNear(Batch& b, const osg::Vec3& eye) {
  size_t n = b.Owners.size();
  b.Order.resize(n);
  b.Distance.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const InstanceGpu& g = b.Mesh->At(i);
    b.Order[i] = i;
    b.Distance[i] = (osg::Vec3(g.World[0][3], g.World[1][3], g.World[2][3]) - eye).length2();
  }
  // Ties keep their place, so the order is the same from frame to frame.
  std::sort(b.Order.begin(), b.Order.end(), [&](uint32_t x, uint32_t y) {
    return b.Distance[x] != b.Distance[y] ? b.Distance[x] > b.Distance[y] : x < y;
  });
  bool sorted = true;
  for (uint32_t i = 0; i < n && sorted; ++i) sorted = b.Order[i] == i;
  b.SortedFor = eye;
  if (sorted) return;
  // The new order is copied out in full first, since writing in place would overwrite instances
  // still to be read.
  b.Scratch.resize(n);
  b.ScratchOwners.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    b.Scratch[i] = b.Mesh->At(b.Order[i]);
    b.ScratchOwners[i] = b.Owners[b.Order[i]];
  }
  for (uint32_t i = 0; i < n; ++i) {
    if (b.Order[i] != i) b.Mesh->Edit(i) = b.Scratch[i];
    b.Owners[i] = b.ScratchOwners[i];
    m_Slots[b.Owners[i]].Index = i;
  }
}

void ShapeBatches::Flush(const osg::Vec3& eye) {
  for (Batch& b : m_Batches) {
    size_t n = b.Owners.size();
    // A moved eye re-sorts even an unchanged batch. Skipping the rest for such a batch is right,
    // because reordering leaves its bound and count as they were.
    if (b.Key.Transparent && n > 1 && (b.Changed || b.SortedFor != eye)) SortFarToNear(b, eye);
    if (!b.Changed) continue;
    b.Changed = false;
    // Removals and moves only ever grow the bound; once they add up it is taken afresh.
    if (b.Loosened > std::max<size_t>(16, n / 4)) {
      // With 40 instances the limit is 16, so the 17th loosening change leads here; with 200 it is
      // 50.
      b.Bounds.init();
      for (size_t i = 0; i < n; ++i) b.Bounds.expandBy(InstanceBox(b.Mesh->At(i), b.LocalHalf));
      b.Loosened = 0;
    }
    if (n == 0) {
      b.Bounds.init();
      b.Loosened = 0;
    }
    b.Mesh->SetBounds(b.Bounds);
    bool show = n > 0;
    if (show != b.Shown) {
      b.Shown = show;
      b.Mesh->setNodeMask(show ? ~0u : 0u);
    }
  }
}

void ShapeBatches::Light(const FrameLighting& frame) {
  if (!m_Lit) return;
  for (Batch& b : m_Batches)
    if (!b.Owners.empty()) LightBatch(b, frame);
}

// Compares each light with the one last sent at the same place and sets only those that differ. A
// changed count clears that memory, and the range of -1 makes the comparison fail so they are sent
// again.
void ShapeBatches::LightBatch(Batch& b, const FrameLighting& frame) {
  int reach[kMaxBatchLights];
  int points = 0;
  int n = b.Bounds.valid()
              ? LightsReaching(frame, {b.Bounds.xMin(), b.Bounds.yMin(), b.Bounds.zMin()},
                               {b.Bounds.xMax(), b.Bounds.yMax(), b.Bounds.zMax()}, reach, points)
              : 0;
  if (n != int(b.Lights.size())) {
    b.LightCount->set(n);
    b.Lights.assign(size_t(n), PointLightData{});
    for (auto& l : b.Lights) l.Range = -1;  // none of them is set yet
  }
  for (int k = 0; k < n; ++k) {
    const PointLightData& p = frame.Lights[size_t(reach[k])];
    PointLightData& had = b.Lights[size_t(k)];
    if (had.Position == p.Position && had.Range == p.Range && had.Color == p.Color && had.Spot == p.Spot &&
        had.Direction == p.Direction && had.CosHalfAngle == p.CosHalfAngle)
      continue;
    had = p;
    // As the lit program reads them: position and range, colour and type (1 point, 2 spot),
    // direction and the cosine of the half angle.
    b.LightPosRange->setElement(unsigned(k), osg::Vec4(p.Position.x, p.Position.y, p.Position.z, p.Range));
    b.LightColor->setElement(unsigned(k), osg::Vec4(p.Color.x, p.Color.y, p.Color.z, p.Spot ? 2.0f : 1.0f));
    b.LightSpot->setElement(unsigned(k), osg::Vec4(p.Direction.x, p.Direction.y, p.Direction.z, p.CosHalfAngle));
  }
}

// Emptied batches stay in m_Batches for reuse, so they have to be skipped here.
size_t ShapeBatches::BatchCount() const {
  return size_t(std::count_if(m_Batches.begin(), m_Batches.end(), [](const Batch& b) { return !b.Owners.empty(); }));
}

size_t ShapeBatches::InstanceCount() const {
  size_t n = 0;
  for (const Batch& b : m_Batches) n += b.Owners.size();
  return n;
}

// Two filled opaque batches under three parents and one filled transparent batch make 2 * 3 + 1 =
// 7.
size_t ShapeBatches::DrawCallCount() const {
  size_t n = 0;
  for (const Batch& b : m_Batches)
    if (!b.Owners.empty()) n += size_t(b.Passes);
  return n;
}

size_t ShapeBatches::UploadedBytes() const {
  size_t n = 0;
  for (const Batch& b : m_Batches) n += b.Mesh->UploadedBytes();
  return n;
}

// The pointers are borrowed: the batches own the meshes, so keep them no longer than this object.
std::vector<const InstancedMesh*> ShapeBatches::Meshes() const {
  std::vector<const InstancedMesh*> out;
  for (const Batch& b : m_Batches)
    if (!b.Owners.empty()) out.push_back(b.Mesh.get());
  return out;
}

}  // namespace tw::render
