#pragma once
// One unit mesh drawn many times in a single instanced draw call. Each instance reads its world
// matrix, the matrix for its normals and its colours from a buffer of its own; that data lives
// here on the CPU, and at the next draw only the ranges that changed since are sent to the GPU
// (glBufferSubData of those ranges), so a moved product re-sends its own slot, not its batch.
//
// The mesh, its instances and their vertex array object are drawn with GL calls of our own
// (OSG draws everything else): the state OSG tracks (vertex array object, array buffer binding)
// is put back after each draw.
#include <osg/BoundingBox>
#include <osg/Drawable>
#include <osg/buffered_value>
#include <cstdint>
#include <vector>

#include "render/ShapeMesh.h"

namespace tw::render {

// What one instance hands the shader, as four-float rows: its world matrix (game coordinates,
// for column vectors: world position i = dot(World[i], (local, 1))), the rows of the matrix that
// turns its normals (xyz; w unused), its base colour and its emissive colour.
struct InstanceGpu {
  float World[3][4];
  float Normal[3][4];
  float Color[4];
  float Emissive[4];
};
static_assert(sizeof(InstanceGpu) == 128, "the shader reads eight vec4 per instance");

// Attribute slots of the mesh and of the instance data; the programs bind their inputs to these.
constexpr unsigned kAttribPosition = 0;
constexpr unsigned kAttribNormal = 1;
constexpr unsigned kAttribInstance = 2;  // 2..9: World rows, Normal rows, colour, emissive
constexpr unsigned kInstanceAttribCount = 8;
constexpr unsigned kAttribUv = 10;       // the mesh's face coordinate

class InstancedMesh : public osg::Drawable {
 public:
  InstancedMesh();
  explicit InstancedMesh(const MeshData& mesh);
  InstancedMesh(const InstancedMesh& other, const osg::CopyOp& op = osg::CopyOp::SHALLOW_COPY);
  META_Object(tw, InstancedMesh)

  size_t Size() const { return m_Instances.size(); }
  // Grows or shrinks the instance list; new instances are zero (drawn as nothing).
  void Resize(size_t count);
  const InstanceGpu& At(size_t i) const { return m_Instances[i]; }
  // Writable instance i; it is sent again at the next draw.
  InstanceGpu& Edit(size_t i);
  void MarkAllDirty();

  // Where the instances are: the mesh's own bound says nothing about that.
  void SetBounds(const osg::BoundingBox& box);
  osg::BoundingBox computeBoundingBox() const override { return m_Bounds; }

  void drawImplementation(osg::RenderInfo& renderInfo) const override;
  void releaseGLObjects(osg::State* state = nullptr) const override;
  void resizeGLObjectBuffers(unsigned maxSize) override;

  // How many bytes of instance data the last draws sent (tests and benchmarks look).
  size_t UploadedBytes() const { return m_Uploaded; }

 private:
  static constexpr size_t kChunk = 32;  // instances per dirty mark
  struct PerContext {
    unsigned Vao = 0, MeshBuffer = 0, IndexBuffer = 0, InstanceBuffer = 0;
    size_t Capacity = 0;  // instances the buffer holds
  };
  void MarkChunk(size_t chunk) const;

  std::vector<float> m_Vertices;  // position, normal and face coordinate, interleaved
  std::vector<uint16_t> m_Indices;
  std::vector<InstanceGpu> m_Instances;
  osg::BoundingBox m_Bounds;

  // Changes since the last draw, for the context that drew last; any other context gets all.
  mutable std::vector<uint32_t> m_DirtyChunks;
  mutable std::vector<uint8_t> m_ChunkMarked;
  mutable bool m_AllDirty = true;
  mutable unsigned m_LastContext = ~0u;
  mutable size_t m_Uploaded = 0;
  mutable osg::buffered_object<PerContext> m_Gl;
};

}  // namespace tw::render
