#pragma once
// The sun's one shadow map. It covers a fixed box of the world (the store and the street in front
// of it), not the view, so its texels stay put while the player walks and edges never crawl; only
// the sun's slow turn moves it, snapped to whole texels. The depth pass draws the opaque batches
// again from the sun with a depth-only program.
#include <osg/Camera>
#include <osg/Matrixf>
#include <osg/Texture2D>

#include "engine/runtime/Math.h"

namespace tw::render {

struct ShadowBox {
  Vec3 Min{-12, -0.5f, -8}, Max{32, 9, 20};
};

class SunShadow {
 public:
  explicit SunShadow(osg::Node* casters);

  osg::Camera* Camera() { return m_Camera.get(); }
  osg::Texture2D* Depth() { return m_Depth.get(); }

  // 0 turns the pass off. Changing it remakes the map.
  void SetResolution(int texels);
  int Resolution() const { return m_Resolution; }
  bool Enabled() const { return m_Resolution > 0; }

  // Aims the map along the sun over the box; returns world to shadow-map [0, 1] coordinates.
  osg::Matrixf Fit(Vec3 sunDirection, const ShadowBox& box);
  // Metres one texel covers (for the normal offset that keeps surfaces from shadowing themselves).
  float TexelMetres() const { return m_TexelMetres; }

 private:
  osg::ref_ptr<osg::Camera> m_Camera;
  osg::ref_ptr<osg::Texture2D> m_Depth;
  int m_Resolution = 0;
  float m_TexelMetres = 0.05f;
};

}  // namespace tw::render
