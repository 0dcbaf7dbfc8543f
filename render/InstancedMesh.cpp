/*
 * Keeps instance data on the CPU and brings a GL buffer up to date just before drawing from it.
 * Resize and Edit record which chunks of instances changed, and drawImplementation turns those
 * marks into uploads, clears them and issues the draw. The marks are mutable because drawing is
 * const. GL objects are made lazily on the first draw in a context, and releaseGLObjects resets
 * that context so that a later draw builds them again.
 */
#include "render/InstancedMesh.h"

#include <osg/BufferObject>
#include <osg/GLExtensions>
#include <osg/RenderInfo>
#include <osg/State>
#include <algorithm>
#include <cstring>

#ifndef GL_ARRAY_BUFFER_BINDING
#define GL_ARRAY_BUFFER_BINDING 0x8894
#endif

namespace tw::render {
namespace {
// Three floats of position, three of normal, two of face coordinate: the attribute offsets set up
// in drawImplementation rely on this order.
constexpr size_t kVertexFloats = 8;
}  // namespace

InstancedMesh::InstancedMesh() {
  setUseDisplayList(false);
  setUseVertexBufferObjects(true);
  setDataVariance(osg::Object::DYNAMIC);
}

// Needs a normal for each position, while missing face coordinates become zero.
InstancedMesh::InstancedMesh(const MeshData& mesh) : InstancedMesh() {
  m_Vertices.reserve(mesh.Positions.size() * kVertexFloats);
  for (size_t i = 0; i < mesh.Positions.size(); ++i) {
    const Vec3& p = mesh.Positions[i];
    const Vec3& n = mesh.Normals[i];
    Vec2 uv = i < mesh.Uvs.size() ? mesh.Uvs[i] : Vec2{};
    m_Vertices.insert(m_Vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  m_Indices = mesh.Indices;
}

// GL objects and dirty marks are not copied; m_AllDirty starts true, so the copy's first draw
// sends all its instances.
InstancedMesh::InstancedMesh(const InstancedMesh& other, const osg::CopyOp& op)
    : osg::Drawable(other, op),
      m_Vertices(other.m_Vertices),
      m_Indices(other.m_Indices),
      m_Instances(other.m_Instances),
      m_Bounds(other.m_Bounds) {}

void InstancedMesh::Resize(size_t count) {
  size_t old = m_Instances.size();
  if (count == old) return;
  m_Instances.resize(count, InstanceGpu{});
  // Rounds up so a partly filled last chunk has a mark too: 100 instances need 4 chunks of 32.
  // Growing from 40 to 100 then marks chunks 1 to 3.
  m_ChunkMarked.resize((count + kChunk - 1) / kChunk, 0);
  // Growing within the buffer sends only the new slots; the buffer growing sends everything.
  for (size_t c = old / kChunk; c * kChunk < count; ++c) MarkChunk(c);
}

// The mark is set here, not when the caller writes, so write before the next draw and call Edit
// again after it. Resize may invalidate the reference.
InstanceGpu& InstancedMesh::Edit(size_t i) {
  MarkChunk(i / kChunk);
  return m_Instances[i];
}

void InstancedMesh::MarkChunk(size_t chunk) const {
  // Once everything is due to be sent, single marks add nothing; the flag keeps a chunk edited
  // repeatedly from being listed again.
  if (m_AllDirty || chunk >= m_ChunkMarked.size() || m_ChunkMarked[chunk]) return;
  m_ChunkMarked[chunk] = 1;
  m_DirtyChunks.push_back(uint32_t(chunk));
}

void InstancedMesh::MarkAllDirty() {
  m_AllDirty = true;
  m_DirtyChunks.clear();
  std::fill(m_ChunkMarked.begin(), m_ChunkMarked.end(), 0);
}

void InstancedMesh::SetBounds(const osg::BoundingBox& box) {
  m_Bounds = box;
  dirtyBound();
}

void InstancedMesh::drawImplementation(osg::RenderInfo& renderInfo) const {
  if (m_Instances.empty() || m_Indices.empty()) return;
  osg::State& state = *renderInfo.getState();
  const osg::GLExtensions* gl = state.get<osg::GLExtensions>();
  // Leaving here keeps the dirty marks for a later draw.
  if (!gl || !gl->isVAOSupported || !gl->glDrawElementsInstanced || !gl->glVertexAttribDivisor) return;
  unsigned context = state.getContextID();
  PerContext& pc = m_Gl[context];
  if (state.getUseModelViewAndProjectionUniforms()) state.applyModelViewAndProjectionUniformsIfRequired();

  GLuint previousVao = state.getCurrentVertexArrayObject();
  GLint previousBuffer = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);

  if (!pc.Vao) {
    gl->glGenVertexArrays(1, &pc.Vao);
    gl->glGenBuffers(1, &pc.MeshBuffer);
    gl->glGenBuffers(1, &pc.IndexBuffer);
    gl->glGenBuffers(1, &pc.InstanceBuffer);
    state.bindVertexArrayObject(pc.Vao);
    gl->glBindBuffer(GL_ARRAY_BUFFER, pc.MeshBuffer);
    gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_Vertices.size() * sizeof(float)), m_Vertices.data(), GL_STATIC_DRAW);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pc.IndexBuffer);
    gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_Indices.size() * sizeof(uint16_t)), m_Indices.data(),
                     GL_STATIC_DRAW);
    const GLsizei stride = kVertexFloats * sizeof(float);
    gl->glEnableVertexAttribArray(kAttribPosition);
    // The pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the mesh
    // buffer must still be bound here and the instance buffer before the loop below.
    gl->glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl->glEnableVertexAttribArray(kAttribNormal);
    gl->glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
    gl->glEnableVertexAttribArray(kAttribUv);
    gl->glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    gl->glBindBuffer(GL_ARRAY_BUFFER, pc.InstanceBuffer);
    for (unsigned a = 0; a < kInstanceAttribCount; ++a) {
      gl->glEnableVertexAttribArray(kAttribInstance + a);
      gl->glVertexAttribPointer(kAttribInstance + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceGpu),
                                reinterpret_cast<const void*>(a * 4 * sizeof(float)));
      // Divisor 1 advances the attribute once per instance instead of per vertex.
      gl->glVertexAttribDivisor(kAttribInstance + a, 1);
    }
    m_LastContext = ~0u;  // a fresh buffer holds nothing yet
  } else {
    state.bindVertexArrayObject(pc.Vao);
  }

  // Bring the instance buffer up to date: all of it when it grows or another context drew last,
  // else the runs of chunks that changed.
  gl->glBindBuffer(GL_ARRAY_BUFFER, pc.InstanceBuffer);
  const size_t count = m_Instances.size();
  // Decided before Capacity changes below, since reallocating discards the old contents. Marks
  // covering over half the instances also send everything: with 320 instances, 6 chunks do (384 >
  // 320), 5 do not.
  const bool all = m_AllDirty || m_LastContext != context || pc.Capacity < count ||
                   m_DirtyChunks.size() * kChunk * 2 > count;
  if (pc.Capacity < count) {
    // Growing by at least half keeps repeated small additions from reallocating each time:
    // capacity 100 with 101 instances becomes 150.
    pc.Capacity = std::max(count, pc.Capacity + pc.Capacity / 2);
    gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pc.Capacity * sizeof(InstanceGpu)), nullptr, GL_DYNAMIC_DRAW);
  }
  if (all) {
    gl->glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(count * sizeof(InstanceGpu)), m_Instances.data());
    m_Uploaded += count * sizeof(InstanceGpu);
  } else if (!m_DirtyChunks.empty()) {
    // Sorting puts neighbours together: chunks 7, 2, 3 become two uploads, 2 to 3 and 7.
    std::sort(m_DirtyChunks.begin(), m_DirtyChunks.end());
    for (size_t i = 0; i < m_DirtyChunks.size();) {
      size_t first = m_DirtyChunks[i], last = first;
      while (++i < m_DirtyChunks.size() && m_DirtyChunks[i] == last + 1) ++last;
      size_t begin = first * kChunk, end = std::min(count, (last + 1) * kChunk);
      // A chunk marked before the list shrank can lie wholly past the end.
      if (begin >= end) continue;
      gl->glBufferSubData(GL_ARRAY_BUFFER, GLintptr(begin * sizeof(InstanceGpu)),
                          GLsizeiptr((end - begin) * sizeof(InstanceGpu)), &m_Instances[begin]);
      m_Uploaded += (end - begin) * sizeof(InstanceGpu);
    }
  }
  m_AllDirty = false;
  for (uint32_t c : m_DirtyChunks)
    if (c < m_ChunkMarked.size()) m_ChunkMarked[c] = 0;
  m_DirtyChunks.clear();
  m_LastContext = context;

  // The null pointer is an offset of zero into the index buffer, which the bound vertex array
  // object remembers.
  gl->glDrawElementsInstanced(GL_TRIANGLES, GLsizei(m_Indices.size()), GL_UNSIGNED_SHORT, nullptr, GLsizei(count));

  // What OSG believes is bound stays true.
  state.bindVertexArrayObject(previousVao);
  gl->glBindBuffer(GL_ARRAY_BUFFER, GLuint(previousBuffer));
}

void InstancedMesh::releaseGLObjects(osg::State* state) const {
  osg::Drawable::releaseGLObjects(state);
  if (!state) return;
  const osg::GLExtensions* gl = state->get<osg::GLExtensions>();
  PerContext& pc = m_Gl[state->getContextID()];
  if (gl && pc.Vao) {
    unsigned buffers[] = {pc.MeshBuffer, pc.IndexBuffer, pc.InstanceBuffer};
    gl->glDeleteBuffers(3, buffers);
    // Unbinding through OSG's state keeps it from tracking a deleted name.
    if (state->getCurrentVertexArrayObject() == pc.Vao) state->unbindVertexArrayObject();
    gl->glDeleteVertexArrays(1, &pc.Vao);
  }
  // A zero Vao makes the next draw in this context create and fill everything again.
  pc = PerContext{};
  if (m_LastContext == state->getContextID()) m_LastContext = ~0u;
}

void InstancedMesh::resizeGLObjectBuffers(unsigned maxSize) {
  osg::Drawable::resizeGLObjectBuffers(maxSize);
  m_Gl.resize(maxSize);
}

}  // namespace tw::render
