#pragma once
// The game is left-handed (x right, y up, z forward); OpenGL is right-handed. The scene graph keeps
// the game's coordinates everywhere (meshes, instance matrices, lights), and the mirror of z is
// applied once, in the view matrix. A mirror flips the winding of every triangle, so the same
// place sets the front face to clockwise.
#include <osg/Matrix>
#include <osg/StateSet>
#include <osg/Vec3>
#include <osg/Vec4>

#include "engine/runtime/Math.h"

namespace tw::render {

inline osg::Vec3 ToOsg(Vec3 v) { return {v.x, v.y, v.z}; }
inline osg::Vec4 ToOsg(Color c) { return {c.r, c.g, c.b, c.a}; }

// The world matrix of an object in the game's coordinates, for column vectors as OSG stores them
// (row-vector convention: p' = p * M).
osg::Matrixf WorldMatrix(Vec3 position, Quat rotation, Vec3 scale);

// From the camera's world pose (game coordinates) to OpenGL eye space, z mirrored.
osg::Matrixd ViewMatrix(Vec3 cameraPosition, Quat cameraRotation);

// The front-face setting that goes with ViewMatrix's mirror; put on the scene's root.
void ApplyMirroredWinding(osg::StateSet& state);

}  // namespace tw::render
