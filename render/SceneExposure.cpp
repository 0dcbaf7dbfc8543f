// The sun's shadow map and the eye's exposure, once per frame after the lights are gathered: the
// building's box (its inside fades the sky's ambient and bounds the shadow map with the street
// front), the quality level's shadow resolution, and the exposure stepping towards what the scene
// around the eye asks for.
#include <algorithm>

#include "engine/graphics/RenderRegistry.h"
#include "engine/runtime/Time.h"
#include "render/LitShaders.h"
#include "render/SceneRenderer.h"

namespace tw::render {

void SceneRenderer::SyncShadowAndExposure(RenderRegistry& reg, const FrameLighting& l) {
  // The building: its box for the sky's ambient, and with the street in front the shadow's box.
  const InteriorVolume* interior = reg.Interiors().empty() ? nullptr : reg.Interiors().front();
  ShadowBox box;
  float inside = 0, skyShare = 1;
  if (interior) {
    const Transform& t = interior->GetTransform();
    Vec3 c = t.TransformPoint(interior->Center);
    Vec3 h = Scale(interior->Size, t.LossyScale()) * 0.5f;
    Vec3 lo = c - h, hi = c + h;
    skyShare = Clamp01(interior->SkyAmbient);
    u_InteriorMin->set(osg::Vec4(lo.x, lo.y, lo.z, 1.0f));
    u_InteriorMax->set(osg::Vec4(hi.x, hi.y, hi.z, skyShare));
    // The eye's share of indoors, over the metre inside the walls (as the shader fades ambient).
    float d = std::min({m_Eye.x - lo.x, hi.x - m_Eye.x, m_Eye.y - lo.y, hi.y - m_Eye.y, m_Eye.z - lo.z, hi.z - m_Eye.z});
    inside = Clamp01(d + 0.5f);
    // The store and the street front: the building, the pavement and the road before it.
    box.Min = {lo.x - 2, std::min(lo.y, -0.5f), lo.z - 14};
    box.Max = {hi.x + 2, hi.y + 2.5f, hi.z + 1};
  } else {
    u_InteriorMin->set(osg::Vec4(0, 0, 0, 0));
    u_InteriorMax->set(osg::Vec4(0, 0, 0, 1));
  }

  bool sunCasts = false;
  for (Light* light : reg.Lights())
    if (light->IsSun) sunCasts = light->Shadows;
  int resolution = sunCasts && l.SunColor.SqrLength() > 0
                       ? std::min(RenderQuality::Current().ShadowResolution, MaxShadowResolution)
                       : 0;
  bool remade = resolution != m_Shadow->Resolution();
  m_Shadow->SetResolution(resolution);
  if (remade) m_Root->getOrCreateStateSet()->setTextureAttributeAndModes(kShadowTextureUnit, m_Shadow->Depth());
  u_ShadowsOn->set(m_Shadow->Enabled() ? 1 : 0);
  if (m_Shadow->Enabled()) {
    u_ShadowMatrix->set(m_Shadow->Fit(l.SunDirection, box));
    u_ShadowTexel->set(m_Shadow->TexelMetres());
  }
  m_Stats.ShadowResolution = m_Shadow->Resolution();

  ExposureScene e;
  const RenderSettings& s = RenderSettings::Get();
  e.Ambient = Luminance(LinearRgb(s.AmbientEquator)) * 0.5f + Luminance(LinearRgb(s.AmbientSky)) * 0.5f;
  e.Sun = Luminance(l.SunColor);
  for (const PointLightData& p : l.Lights) {
    float d = Distance(p.Position, m_Eye);
    if (d >= p.Range) continue;
    float fall = 1.0f - (d * d) / (p.Range * p.Range);
    e.Lamps += Luminance(p.Color) * fall * fall * 0.3f;
  }
  e.Inside = inside;
  e.InteriorSkyAmbient = skyShare;
  float target = TargetExposure(e);
  double now = Time::RealTime();
  float dt = m_LastSyncSeconds < 0 ? 0.0f : float(now - m_LastSyncSeconds);
  m_LastSyncSeconds = now;
  m_Exposure = m_ExposureSettled ? AdaptExposure(m_Exposure, target, std::min(dt, 0.25f), AdaptationSeconds) : target;
  m_ExposureSettled = true;
  u_Exposure->set(m_Exposure);
  m_Stats.Exposure = m_Exposure;
}

}  // namespace tw::render
