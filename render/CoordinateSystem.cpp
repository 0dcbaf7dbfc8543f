#include "render/CoordinateSystem.h"

#include <osg/FrontFace>

namespace tw::render {

osg::Matrixf WorldMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  // OSG's row-vector matrices: scale, then rotate, then translate reads left to right.
  osg::Matrixf m = osg::Matrixf::scale(scale.x, scale.y, scale.z);
  // Our quaternion rotates vectors as q * v; build the rotation's basis from it directly so that
  // no convention of osg::Quat can creep in.
  Vec3 ax = rotation * Vec3::Right();
  Vec3 ay = rotation * Vec3::Up();
  Vec3 az = rotation * Vec3::Forward();
  osg::Matrixf r(ax.x, ax.y, ax.z, 0, ay.x, ay.y, ay.z, 0, az.x, az.y, az.z, 0, 0, 0, 0, 1);
  m = m * r * osg::Matrixf::translate(position.x, position.y, position.z);
  return m;
}

osg::Matrixd ViewMatrix(Vec3 cameraPosition, Quat cameraRotation) {
  osg::Matrixd world(WorldMatrix(cameraPosition, cameraRotation, Vec3::One()));
  return osg::Matrixd::inverse(world) * osg::Matrixd::scale(1, 1, -1);
}

void ApplyMirroredWinding(osg::StateSet& state) {
  state.setAttributeAndModes(new osg::FrontFace(osg::FrontFace::CLOCKWISE));
}

}  // namespace tw::render
