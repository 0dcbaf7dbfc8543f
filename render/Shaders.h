#pragma once
// The GLSL pieces every instanced shape program shares, and the programs of our own passes. The
// lit program itself is the lit pipeline's (LitShaders.h). Everything is drawn in the game's
// world coordinates; only the view matrix carries the mirror to OpenGL.
//
// Each instance hands its programs the rows of its world matrix and of the matrix that turns its
// normals (worked out once per instance on the CPU, not per vertex), its base colour and its
// emissive colour (InstancedMesh.h); the mesh hands position, normal and face coordinate.
#include <osg/Program>
#include <string>

namespace tw::render {

constexpr int kMaxPointLights = 8;  // point and spot lights together

// The vertex inputs of an instanced shape and helpers on them: InstanceWorld(local) places a
// point of the mesh in the world, InstanceNormal(n) turns a normal, InstanceScale() is the
// instance's scale along its own axes. Starts with the #version line.
const char* InstanceVertexHeader();
// Binds those inputs to the slots InstancedMesh feeds.
void BindInstanceAttributes(osg::Program& program);

// A program of a vertex and a fragment shader, let go of with the others when a window closes.
osg::Program* BuildProgram(const std::string& name, const std::string& vertex, const std::string& fragment);

// The shapes' depth only, at exactly the positions the lit program puts them (the depth pre-pass,
// the sun's shadow map and the stencil mark of outlined shapes).
osg::Program* ShapeDepthProgram();
// The outline shell: the shape grown by tw_OutlineWidth metres on every axis, in its instance
// colour.
osg::Program* OutlineProgram();

// The programs above are shared by every scene graph; a window that closes lets go of their GL
// objects in its context, so a window opened later builds them afresh.
void ReleasePrograms(osg::State* state);

}  // namespace tw::render
