/*
 * Holds the GLSL for drawing instanced shapes as bare depth and as grown outlines, and builds the
 * programs from it. Vertex sources are a shared header plus a short main, and attribute names are
 * bound to fixed locations to match the instance data. Each program is built on first request,
 * shared afterwards and listed so its GL objects can be released together.
 */
#include "render/Shaders.h"

#include <osg/Shader>
#include <vector>

#include "render/InstancedMesh.h"

namespace tw::render {
namespace {

// The version line must come first in a shader, so this header goes in front of a vertex source
// that has none of its own.
const char* kInstanceHeader = R"(#version 330
in vec3 tw_Position;
in vec3 tw_Normal;
in vec2 tw_Uv;  // the mesh's face coordinate
in vec4 tw_World0;
in vec4 tw_World1;
in vec4 tw_World2;
in vec4 tw_NormalRow0;
in vec4 tw_NormalRow1;
in vec4 tw_NormalRow2;
in vec4 tw_Color;
in vec4 tw_Emissive;
uniform mat4 osg_ModelViewProjectionMatrix;
// The depth pre-pass and the lit pass must put every vertex at exactly the same depth.
invariant gl_Position;
vec3 InstanceWorld(vec3 local) {
  vec4 p = vec4(local, 1.0);
  return vec3(dot(tw_World0, p), dot(tw_World1, p), dot(tw_World2, p));
}
vec3 InstanceNormal(vec3 n) {
  return vec3(dot(tw_NormalRow0.xyz, n), dot(tw_NormalRow1.xyz, n), dot(tw_NormalRow2.xyz, n));
}
vec3 InstanceScale() {
  return vec3(length(vec3(tw_World0.x, tw_World1.x, tw_World2.x)), length(vec3(tw_World0.y, tw_World1.y, tw_World2.y)),
              length(vec3(tw_World0.z, tw_World1.z, tw_World2.z)));
}
)";

const char* kDepthVertex = R"(
void main() { gl_Position = osg_ModelViewProjectionMatrix * vec4(InstanceWorld(tw_Position), 1.0); }
)";

const char* kDepthFragment = R"(#version 330
void main() {}
)";

// A box 2 metres wide with a 0.012 outline is scaled by 1 + 0.024 / 2 = 1.012, which adds 0.012 on
// each side of a unit mesh. The floor of 1e-3 avoids dividing by zero on a flat axis.
const char* kOutlineVertex = R"(
uniform float tw_OutlineWidth;
out vec4 v_Color;
void main() {
  // Grow the shape by the same width in metres on every axis.
  vec3 local = tw_Position * (1.0 + 2.0 * tw_OutlineWidth / max(InstanceScale(), vec3(1e-3)));
  v_Color = tw_Color;
  gl_Position = osg_ModelViewProjectionMatrix * vec4(InstanceWorld(local), 1.0);
}
)";

const char* kOutlineFragment = R"(#version 330
in vec4 v_Color;
out vec4 FragColor;
void main() { FragColor = v_Color; }
)";

// A static inside the function exists from the first call on, whatever the order in which other
// files' statics start.
std::vector<osg::ref_ptr<osg::Program>>& AllPrograms() {
  static std::vector<osg::ref_ptr<osg::Program>> all;
  return all;
}

}  // namespace

const char* InstanceVertexHeader() { return kInstanceHeader; }

void BindInstanceAttributes(osg::Program& p) {
  p.addBindAttribLocation("tw_Position", kAttribPosition);
  p.addBindAttribLocation("tw_Normal", kAttribNormal);
  p.addBindAttribLocation("tw_Uv", kAttribUv);
  const char* rows[] = {"tw_World0", "tw_World1", "tw_World2", "tw_NormalRow0", "tw_NormalRow1", "tw_NormalRow2",
                        "tw_Color", "tw_Emissive"};
  // The order of names fixes the locations, so it must match the layout of the instance data, and
  // the count must not exceed the eight names.
  for (unsigned i = 0; i < kInstanceAttribCount; ++i) p.addBindAttribLocation(rows[i], kAttribInstance + i);
}

// The list holds a reference, so the returned raw pointer stays valid.
osg::Program* BuildProgram(const std::string& name, const std::string& vs, const std::string& fs) {
  auto* p = new osg::Program;
  p->setName(name);
  p->addShader(new osg::Shader(osg::Shader::VERTEX, vs));
  p->addShader(new osg::Shader(osg::Shader::FRAGMENT, fs));
  AllPrograms().push_back(p);
  return p;
}

// Locations take effect only when a program is linked, so they are bound here before anyone can
// draw with it.
osg::Program* ShapeDepthProgram() {
  static osg::ref_ptr<osg::Program> p = [] {
    osg::ref_ptr<osg::Program> prog = BuildProgram("tw_shape_depth", std::string(kInstanceHeader) + kDepthVertex, kDepthFragment);
    BindInstanceAttributes(*prog);
    return prog;
  }();
  return p.get();
}

osg::Program* OutlineProgram() {
  static osg::ref_ptr<osg::Program> p = [] {
    osg::ref_ptr<osg::Program> prog = BuildProgram("tw_outline", std::string(kInstanceHeader) + kOutlineVertex, kOutlineFragment);
    BindInstanceAttributes(*prog);
    return prog;
  }();
  return p.get();
}

// Frees only the GL side; the program objects stay listed and can be compiled again.
void ReleasePrograms(osg::State* state) {
  for (auto& p : AllPrograms()) p->releaseGLObjects(state);
}

}  // namespace tw::render
