#pragma once
// Instanced drawing of shapes. Every shape that shares a mesh (kind, and the capsule ratio or the
// kit measures) and a blending mode is one instance of one InstancedMesh, so draw calls stay at the number of
// groups however many products stand on the shelves. Each batch keeps its instances' data, its
// bound (grown as instances come and move, made exact again now and then) and, when lit, the
// frame's lights that reach it; an instance that changes re-sends only its own slot.
#include <osg/BoundingBox>
#include <osg/Group>
#include <osg/Matrixf>
#include <osg/Uniform>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/graphics/Renderables.h"
#include "render/InstancedMesh.h"
#include "render/SceneLighting.h"

namespace tw::render {

struct BatchKey {
  ShapeKind Kind = ShapeKind::BOX;
  int CapsuleKey = 0;  // the mesh key beside the kind (ShapeMesh.h MeshKeyOf): 0 for most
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
  // ones under transparentParent, sorted far to near on Flush. Lit batches get their own program
  // and light uniforms from Light(); the others take what their parents set.
  ShapeBatches(std::vector<osg::ref_ptr<osg::Group>> opaqueParents, osg::ref_ptr<osg::Group> transparentParent,
               bool lit = false);
  ~ShapeBatches();
  ShapeBatches(const ShapeBatches&) = delete;
  ShapeBatches& operator=(const ShapeBatches&) = delete;

  Id Add(const BatchKey& key, const InstanceData& data);
  void Update(Id id, const InstanceData& data);
  void Remove(Id id);
  const BatchKey& KeyOf(Id id) const { return m_Batches[m_Slots[id].Batch].Key; }

  // Counts and bounds for drawing; sorts transparent instances for this eye when it or they moved.
  void Flush(const osg::Vec3& eye);
  // Gives each lit batch the lights of the frame that reach its bound.
  void Light(const FrameLighting& frame);

  size_t BatchCount() const;      // groups with at least one instance
  size_t InstanceCount() const;
  size_t DrawCallCount() const;   // batches times their passes
  // Instance bytes sent to the GPU so far (what a change costs to draw).
  size_t UploadedBytes() const;
  // The drawables, for tests that look at what is drawn.
  std::vector<const InstancedMesh*> Meshes() const;

 private:
  struct Batch {
    BatchKey Key;
    bool Mirrored = false;  // instances whose matrix turns the shape inside out wind the other way
    osg::ref_ptr<InstancedMesh> Mesh;
    std::vector<Id> Owners;
    osg::Vec3 LocalHalf{0.5f, 0.5f, 0.5f};  // half extents of the unit mesh
    osg::BoundingBox Bounds;
    size_t Loosened = 0;  // removals and moves since the bound was last exact
    bool Changed = true;
    int Passes = 1;
    bool Shown = false;
    // Lighting: the frame's lights that reach it, as last set.
    osg::ref_ptr<osg::Uniform> LightCount, LightPosRange, LightColor, LightSpot;
    std::vector<PointLightData> Lights;
    // Far-to-near order, kept between frames so that sorting allocates nothing.
    std::vector<uint32_t> Order;
    std::vector<float> Distance;
    std::vector<InstanceGpu> Scratch;
    std::vector<Id> ScratchOwners;
    osg::Vec3 SortedFor;
  };
  struct Slot {
    uint32_t Batch = 0;
    uint32_t Index = 0;
    bool Used = false;
  };
  uint32_t BatchFor(const BatchKey& key, bool mirrored);
  void Place(Batch& b, uint32_t index, const InstanceData& data);
  void Grow(Batch& b, uint32_t index);
  void SortFarToNear(Batch& b, const osg::Vec3& eye);
  void LightBatch(Batch& b, const FrameLighting& frame);

  std::vector<osg::ref_ptr<osg::Group>> m_OpaqueParents;
  osg::ref_ptr<osg::Group> m_TransparentParent;
  bool m_Lit;
  std::vector<Batch> m_Batches;
  std::map<std::pair<BatchKey, bool>, uint32_t> m_BatchByKey;
  std::vector<Slot> m_Slots;
  std::vector<Id> m_FreeIds;
};

// An instance's data as the shader reads it: matrix rows, normal matrix, colours.
void ToGpu(const InstanceData& data, InstanceGpu& out);
// Whether the matrix turns shapes inside out (a mirror in its scale).
bool IsMirrored(const osg::Matrixf& world);

}  // namespace tw::render
