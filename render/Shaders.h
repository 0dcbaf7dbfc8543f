#pragma once
// The scene's GLSL programs. Everything is lit in our own shader (no fixed-function lights), in
// the game's world coordinates; only the view matrix carries the mirror to OpenGL.
//
// The lit program is built for a number of point and spot lights known when it compiles, so a
// pixel pays for exactly the lights that reach its batch, with no loop bound or branch on a
// count (software GL runs every path of a branch). Opaque shapes are drawn twice: first into the
// depth buffer only, then lit where they are the nearest surface, so each pixel is lit once.
#include <osg/Program>

namespace tw::render {

constexpr int kMaxPointLights = 8;  // point and spot lights together

// Lit shapes, drawn instanced (InstancedMesh), for `pointLights` point lights followed by
// `spotLights` spot lights in the light uniforms (SceneLighting.h says what they hold).
osg::Program* ShapeProgram(int pointLights = 0, int spotLights = 0);
// The shapes' depth only, the same positions as the lit program (the depth pre-pass, and the
// stencil mark of outlined shapes).
osg::Program* ShapeDepthProgram();
// The outline shell: the shape grown by tw_OutlineWidth metres on every axis, in its instance
// colour.
osg::Program* OutlineProgram();
// The sky: a full-screen triangle shaded by view direction, at the far plane, so it is drawn
// only where nothing else was.
osg::Program* SkyProgram();

// The programs above are shared by every scene graph; a window that closes lets go of their GL
// objects in its context, so a window opened later builds them afresh.
void ReleasePrograms(osg::State* state);

}  // namespace tw::render
