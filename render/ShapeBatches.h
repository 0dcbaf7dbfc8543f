#pragma once
// Instanced drawing of shapes. Every shape that shares a mesh (kind, and for capsules the ratio)
// and a blending mode is one instance of one osg::Geometry, so draw calls stay at the number of
// groups however many products stand on the shelves. An instance carries its world matrix, base
// colour and emissive colour as per-instance vertex attributes.
#include <osg/BoundingBox>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Matrixf>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/graphics/Renderables.h"

namespace tw::render {

struct BatchKey {
  ShapeKind Kind = ShapeKind::BOX;
  int CapsuleKey = 0;  // 0 unless a capsule
  bool Transparent = false;
  auto operator<=>(const BatchKey&) const = default;
};

struct InstanceData {
  osg::Matrixf World;
  osg::Vec4 Color{1, 1, 1, 1};
  osg::Vec4 Emissive{0, 0, 0, 1};
};

class ShapeBatches {
 public:
  using Id = uint32_t;
  static constexpr Id kNone = ~Id(0);

  // Opaque batches go under every group of opaqueParents (one drawing pass each); transparent
  // ones under transparentParent, sorted far to near on Flush.
  ShapeBatches(std::vector<osg::ref_ptr<osg::Group>> opaqueParents, osg::ref_ptr<osg::Group> transparentParent);

  Id Add(const BatchKey& key, const InstanceData& data);
  void Update(Id id, const InstanceData& data);
  void Remove(Id id);
  const BatchKey& KeyOf(Id id) const { return m_Batches[m_Slots[id].Batch].Key; }

  // Uploads what changed since the last call; sorts transparent instances for this eye.
  void Flush(const osg::Vec3& eye);

  size_t BatchCount() const;      // groups with at least one instance
  size_t InstanceCount() const;
  size_t DrawCallCount() const;   // batches times their passes

 private:
  struct Batch {
    BatchKey Key;
    osg::ref_ptr<osg::Geometry> Geometry;
    osg::ref_ptr<osg::DrawElementsUShort> Draw;
    osg::ref_ptr<osg::Vec4Array> Rows[4];
    osg::ref_ptr<osg::Vec4Array> Colors;
    osg::ref_ptr<osg::Vec4Array> Emissive;
    std::vector<Id> Owners;
    bool Dirty = false;
    int Passes = 1;
  };
  struct Slot {
    uint32_t Batch = 0;
    uint32_t Index = 0;
    bool Used = false;
  };
  uint32_t BatchFor(const BatchKey& key);
  void Write(Batch& b, uint32_t index, const InstanceData& data);
  void Read(const Batch& b, uint32_t index, InstanceData& data) const;

  std::vector<osg::ref_ptr<osg::Group>> m_OpaqueParents;
  osg::ref_ptr<osg::Group> m_TransparentParent;
  std::vector<Batch> m_Batches;
  std::map<BatchKey, uint32_t> m_BatchByKey;
  std::vector<Slot> m_Slots;
  std::vector<Id> m_FreeIds;
};

// The mesh of a key as an OSG geometry (vertices and normals, no instance data), shared.
osg::ref_ptr<osg::Geometry> BuildShapeGeometry(const BatchKey& key);

}  // namespace tw::render
