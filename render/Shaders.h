#pragma once
// The scene's GLSL programs. Everything is lit in our own shader (no fixed-function lights), in
// the game's world coordinates; only the view matrix carries the mirror to OpenGL.
#include <osg/Program>

namespace tw::render {

// Vertex attribute slots of the per-instance data: four matrix rows, base colour, emissive.
// 0..5 are OSG's aliases for vertex, normal, colours and fog; 8.. alias texture units, which the
// shapes do not use. OSG's vertex array state on this platform dispatches only the first dozen
// slots (9 and up crash in VertexArrayState::setArray), so the instance data sits at 6..11.
constexpr unsigned kInstanceRow0 = 6;
constexpr unsigned kInstanceColor = 10;
constexpr unsigned kInstanceEmissive = 11;
constexpr int kMaxPointLights = 8;

// Lit shapes, drawn instanced. Uniform tw_OutlinePass > 0 inflates the shape by tw_OutlineWidth
// metres and paints it in the instance colour (the outline pass).
osg::Program* ShapeProgram();
// The sky: a full-screen triangle shaded by view direction.
osg::Program* SkyProgram();

}  // namespace tw::render
