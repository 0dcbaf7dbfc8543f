/*
 * Renders the casters' depth from the sun into a texture and works out the matrix that finds a
 * world point in it. The constructor prepares an off-screen camera with the pass off,
 * SetResolution makes the texture and switches the camera, and Fit aims it. Fit derives the texel
 * size from the current resolution, so it has to run again after SetResolution changes that.
 */
#include "render/SunShadow.h"

#include <osg/CullFace>
#include <osg/PolygonOffset>
#include <algorithm>
#include <cmath>

#include "render/CoordinateSystem.h"
#include "render/LitShaders.h"

namespace tw::render {

SunShadow::SunShadow(osg::Node* casters) {
  m_Camera = new osg::Camera;
  m_Camera->setName("tw_sun_shadow");
  m_Camera->setRenderOrder(osg::Camera::PRE_RENDER);
  m_Camera->setRenderTargetImplementation(osg::Camera::FRAME_BUFFER_OBJECT);
  m_Camera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  // Otherwise OSG would move the near and far planes while culling, and the stored depths would no
  // longer match the matrix Fit returned.
  m_Camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  m_Camera->setCullingMode(osg::CullSettings::VIEW_FRUSTUM_CULLING);
  m_Camera->setClearMask(GL_DEPTH_BUFFER_BIT);
  m_Camera->setDrawBuffer(GL_NONE);
  m_Camera->setReadBuffer(GL_NONE);
  osg::StateSet* ss = m_Camera->getOrCreateStateSet();
  const auto over = osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE;
  ss->setAttributeAndModes(ShadowDepthProgram(), over);
  ss->setMode(GL_CULL_FACE, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
  ss->setAttributeAndModes(new osg::PolygonOffset(1.5f, 4.0f), over);
  m_Camera->addChild(casters);
  SetResolution(0);
}

void SunShadow::SetResolution(int texels) {
  texels = texels > 0 ? std::clamp(texels, 256, 4096) : 0;
  // The m_Depth test lets the constructor's SetResolution(0) through, so a 1 by 1 texture exists
  // even with the pass off.
  if (texels == m_Resolution && m_Depth) return;
  m_Resolution = texels;
  m_Camera->setNodeMask(texels > 0 ? ~0u : 0u);
  int size = std::max(texels, 1);
  m_Depth = new osg::Texture2D;
  m_Depth->setTextureSize(size, size);
  m_Depth->setInternalFormat(GL_DEPTH_COMPONENT24);
  m_Depth->setSourceFormat(GL_DEPTH_COMPONENT);
  m_Depth->setSourceType(GL_UNSIGNED_INT);
  m_Depth->setShadowComparison(true);
  m_Depth->setShadowCompareFunc(osg::Texture::LEQUAL);
  m_Depth->setShadowTextureMode(osg::Texture::LUMINANCE);
  m_Depth->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR);
  m_Depth->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
  m_Depth->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_BORDER);
  m_Depth->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_BORDER);
  // Depth 1 beyond the edge passes the LEQUAL comparison, so points outside the map count as lit.
  m_Depth->setBorderColor(osg::Vec4(1, 1, 1, 1));
  m_Camera->detach(osg::Camera::DEPTH_BUFFER);
  m_Camera->attach(osg::Camera::DEPTH_BUFFER, m_Depth.get());
  m_Camera->setViewport(0, 0, size, size);
  m_Camera->dirtyAttachmentMap();
}

osg::Matrixf SunShadow::Fit(Vec3 sunDirection, const ShadowBox& box) {
  Vec3 dir = sunDirection.SqrLength() > 1e-6f ? sunDirection.Normalized() : Vec3{0, -1, 0};
  Vec3 centre = (box.Min + box.Max) * 0.5f;
  // Half the diagonal, so the box fits from any angle: the default box is about 53 m across, or
  // 2.6 cm a texel at 2048.
  float radius = (box.Max - box.Min).Length() * 0.5f;
  // A fixed square extent keeps a texel the same size whatever the sun's angle.
  m_TexelMetres = 2 * radius / float(std::max(m_Resolution, 1));
  osg::Matrixd view = ViewMatrix(centre - dir * (radius * 2), Quat::LookRotation(dir));
  // Snap the box's centre, seen from the sun, to whole texels.
  osg::Vec3d c = osg::Vec3d(centre.x, centre.y, centre.z) * view;
  double t = m_TexelMetres;
  double cx = std::floor(c.x() / t) * t, cy = std::floor(c.y() / t) * t;
  // The eye stands two radii back, so the box lies one to three radii away, with half a radius
  // spare at each end.
  osg::Matrixd projection = osg::Matrixd::ortho(cx - radius, cx + radius, cy - radius, cy + radius, radius * 0.5, radius * 3.5);
  m_Camera->setViewMatrix(view);
  m_Camera->setProjectionMatrix(projection);
  osg::Matrixd bias = osg::Matrixd::translate(1, 1, 1) * osg::Matrixd::scale(0.5, 0.5, 0.5);
  return osg::Matrixf(view * projection * bias);
}

}  // namespace tw::render
