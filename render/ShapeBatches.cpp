#include "render/ShapeBatches.h"

#include <osg/VertexAttribDivisor>
#include <algorithm>
#include <numeric>

#include "render/Shaders.h"
#include "render/ShapeMesh.h"

namespace tw::render {

osg::ref_ptr<osg::Geometry> BuildShapeGeometry(const BatchKey& key) {
  MeshData mesh = BuildUnitShape(key.Kind, key.CapsuleKey);
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  auto* v = new osg::Vec3Array(osg::Array::BIND_PER_VERTEX);
  auto* n = new osg::Vec3Array(osg::Array::BIND_PER_VERTEX);
  for (size_t i = 0; i < mesh.Positions.size(); ++i) {
    v->push_back({mesh.Positions[i].x, mesh.Positions[i].y, mesh.Positions[i].z});
    n->push_back({mesh.Normals[i].x, mesh.Normals[i].y, mesh.Normals[i].z});
  }
  // Face coordinates ride in the colour array (the meshes have no vertex colours).
  auto* uv = new osg::Vec4Array(osg::Array::BIND_PER_VERTEX);
  for (const Vec2& t : mesh.Uvs) uv->push_back({t.x, t.y, 0, 1});
  g->setVertexArray(v);
  g->setNormalArray(n);
  if (uv->size() == v->size()) g->setColorArray(uv);
  g->addPrimitiveSet(new osg::DrawElementsUShort(GL_TRIANGLES, mesh.Indices.begin(), mesh.Indices.end()));
  g->setUseDisplayList(false);
  g->setUseVertexBufferObjects(true);
  return g;
}

ShapeBatches::ShapeBatches(std::vector<osg::ref_ptr<osg::Group>> opaqueParents,
                           osg::ref_ptr<osg::Group> transparentParent)
    : m_OpaqueParents(std::move(opaqueParents)), m_TransparentParent(std::move(transparentParent)) {}

uint32_t ShapeBatches::BatchFor(const BatchKey& key) {
  auto it = m_BatchByKey.find(key);
  if (it != m_BatchByKey.end()) return it->second;
  Batch b;
  b.Key = key;
  b.Geometry = BuildShapeGeometry(key);
  b.Draw = static_cast<osg::DrawElementsUShort*>(b.Geometry->getPrimitiveSet(0));
  b.Draw->setNumInstances(0);
  auto attach = [&](osg::ref_ptr<osg::Vec4Array>& array, unsigned slot) {
    array = new osg::Vec4Array(osg::Array::BIND_PER_VERTEX);
    b.Geometry->setVertexAttribArray(slot, array.get());
    b.Geometry->getOrCreateStateSet()->setAttribute(new osg::VertexAttribDivisor(slot, 1));
  };
  for (unsigned r = 0; r < 4; ++r) attach(b.Rows[r], kInstanceRow0 + r);
  attach(b.Colors, kInstanceColor);
  attach(b.Emissive, kInstanceEmissive);
  if (key.Transparent && m_TransparentParent) {
    m_TransparentParent->addChild(b.Geometry);
  } else {
    for (auto& p : m_OpaqueParents) p->addChild(b.Geometry);
    b.Passes = int(m_OpaqueParents.size());
  }
  m_Batches.push_back(std::move(b));
  uint32_t index = uint32_t(m_Batches.size() - 1);
  m_BatchByKey[key] = index;
  return index;
}

void ShapeBatches::Write(Batch& b, uint32_t i, const InstanceData& d) {
  const float* m = d.World.ptr();
  for (int r = 0; r < 4; ++r) (*b.Rows[r])[i] = osg::Vec4(m[r * 4], m[r * 4 + 1], m[r * 4 + 2], m[r * 4 + 3]);
  (*b.Colors)[i] = d.Color;
  (*b.Emissive)[i] = d.Emissive;
  b.Dirty = true;
}

void ShapeBatches::Read(const Batch& b, uint32_t i, InstanceData& d) const {
  float m[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r * 4 + c] = (*b.Rows[r])[i][c];
  d.World.set(m);
  d.Color = (*b.Colors)[i];
  d.Emissive = (*b.Emissive)[i];
}

ShapeBatches::Id ShapeBatches::Add(const BatchKey& key, const InstanceData& data) {
  uint32_t bi = BatchFor(key);
  Batch& b = m_Batches[bi];
  Id id;
  if (!m_FreeIds.empty()) {
    id = m_FreeIds.back();
    m_FreeIds.pop_back();
  } else {
    id = Id(m_Slots.size());
    m_Slots.emplace_back();
  }
  uint32_t index = uint32_t(b.Owners.size());
  b.Owners.push_back(id);
  for (auto& r : b.Rows) r->resize(index + 1);
  b.Colors->resize(index + 1);
  b.Emissive->resize(index + 1);
  Write(b, index, data);
  m_Slots[id] = {bi, index, true};
  return id;
}

void ShapeBatches::Update(Id id, const InstanceData& data) {
  if (id >= m_Slots.size() || !m_Slots[id].Used) return;
  Write(m_Batches[m_Slots[id].Batch], m_Slots[id].Index, data);
}

void ShapeBatches::Remove(Id id) {
  if (id >= m_Slots.size() || !m_Slots[id].Used) return;
  Slot s = m_Slots[id];
  Batch& b = m_Batches[s.Batch];
  uint32_t last = uint32_t(b.Owners.size() - 1);
  if (s.Index != last) {
    InstanceData moved;
    Read(b, last, moved);
    Write(b, s.Index, moved);
    b.Owners[s.Index] = b.Owners[last];
    m_Slots[b.Owners[s.Index]].Index = s.Index;
  }
  b.Owners.pop_back();
  for (auto& r : b.Rows) r->resize(last);
  b.Colors->resize(last);
  b.Emissive->resize(last);
  b.Dirty = true;
  m_Slots[id].Used = false;
  m_FreeIds.push_back(id);
}

void ShapeBatches::Flush(const osg::Vec3& eye) {
  for (Batch& b : m_Batches) {
    if (b.Key.Transparent && b.Owners.size() > 1) {
      // Far to near, so blended shapes see what stands behind them.
      std::vector<uint32_t> order(b.Owners.size());
      std::iota(order.begin(), order.end(), 0u);
      auto dist = [&](uint32_t i) {
        osg::Vec3 p((*b.Rows[3])[i].x(), (*b.Rows[3])[i].y(), (*b.Rows[3])[i].z());
        return (p - eye).length2();
      };
      std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t c) { return dist(a) > dist(c); });
      bool sorted = true;
      for (uint32_t i = 0; i < order.size(); ++i) sorted = sorted && order[i] == i;
      if (!sorted) {
        std::vector<InstanceData> data(order.size());
        std::vector<Id> owners(order.size());
        for (uint32_t i = 0; i < order.size(); ++i) {
          Read(b, order[i], data[i]);
          owners[i] = b.Owners[order[i]];
        }
        for (uint32_t i = 0; i < order.size(); ++i) {
          Write(b, i, data[i]);
          b.Owners[i] = owners[i];
          m_Slots[owners[i]].Index = i;
        }
      }
    }
    if (!b.Dirty) continue;
    b.Dirty = false;
    for (auto& r : b.Rows) r->dirty();
    b.Colors->dirty();
    b.Emissive->dirty();
    b.Draw->setNumInstances(unsigned(b.Owners.size()));
    b.Geometry->setNodeMask(b.Owners.empty() ? 0u : ~0u);
    // The unit mesh's own bound says nothing about where the instances are.
    osg::BoundingBox box;
    for (size_t i = 0; i < b.Owners.size(); ++i) {
      const osg::Vec4& t = (*b.Rows[3])[i];
      float reach = 0;
      for (int r = 0; r < 3; ++r) reach += osg::Vec3((*b.Rows[r])[i].x(), (*b.Rows[r])[i].y(), (*b.Rows[r])[i].z()).length();
      reach *= 0.5f;
      box.expandBy(osg::Vec3(t.x() - reach, t.y() - reach, t.z() - reach));
      box.expandBy(osg::Vec3(t.x() + reach, t.y() + reach, t.z() + reach));
    }
    b.Geometry->setInitialBound(box);
    b.Geometry->dirtyBound();
  }
}

size_t ShapeBatches::BatchCount() const {
  return size_t(std::count_if(m_Batches.begin(), m_Batches.end(), [](const Batch& b) { return !b.Owners.empty(); }));
}

size_t ShapeBatches::InstanceCount() const {
  size_t n = 0;
  for (const Batch& b : m_Batches) n += b.Owners.size();
  return n;
}

size_t ShapeBatches::DrawCallCount() const {
  size_t n = 0;
  for (const Batch& b : m_Batches)
    if (!b.Owners.empty()) n += size_t(b.Passes);
  return n;
}

}  // namespace tw::render
