#pragma once
// Keeps an OSG scene graph in step with a tw::Scene: shapes as instances of shared meshes, world
// texts as glyphs in shared batches, lights, sky and camera. It reads the scene's RenderRegistry:
// the components that came, left or changed since the last frame, and the few lights and
// cameras; it never searches the scene, so a still store costs it the same however big. Needs
// no GL context to build (tests use it headless); the window draws Root() with the camera that
// ApplyCamera sets up.
#include <osg/Camera>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/Uniform>
#include <osgText/Text>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Scene.h"
#include "render/SceneLighting.h"
#include "render/ShapeBatches.h"
#include "render/TextBatches.h"
#include "render/SunShadow.h"

namespace tw {
class RenderRegistry;
}

namespace tw::render {

struct RenderStats {
  size_t Shapes = 0;      // instances drawn
  size_t Batches = 0;     // groups of instances
  size_t DrawCalls = 0;   // of the 3D scene, sky included
  size_t Texts = 0;
  size_t TextDrawCalls = 0;  // of the world texts, glyphs of one font texture together
  size_t Lights = 0;
  size_t InstanceBytesSent = 0;  // of shapes, since the start (what changes cost to draw)
  int ShadowResolution = 0;  // 0 without sun shadows
  float Exposure = 1;
};

class KitTextures;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();

  osg::Group* Root() { return m_Root.get(); }

  // Reads the scene: shapes and texts that came, left or changed, the lights near the eye and
  // the render settings.
  void Sync(Scene& scene);
  // Sets view and projection of the OSG camera from the scene's main camera (or a default one
  // when there is none) for a viewport in pixels.
  void ApplyCamera(osg::Camera& camera, int width, int height);
  // Forget every object (a scene load).
  void Clear();

  const RenderStats& Stats() const { return m_Stats; }
  // The kit's texture array of this window's scene (the icons draw with it too).
  KitTextures& Kit() { return *m_Kit; }
  float OutlineWidth = 0.012f;  // metres
  // Caps on top of the quality level's (benchmarks and tests turn them down).
  int MaxLights = 8;
  int MaxShadowResolution = 4096;
  // Seconds for the exposure to cover most of the way to a new scene's brightness (the eye
  // getting used to the shop after the street).
  float AdaptationSeconds = 1.2f;
  // The exposure settles at once on the next Sync (a scene load, a test's picture).
  void SettleExposure() { m_ExposureSettled = false; }

 private:
  struct ShapeRecord {
    ShapeBatches::Id Main = ShapeBatches::kNone;
    ShapeBatches::Id Outline = ShapeBatches::kNone;
    bool WearsLabel = false;  // drawn again when the kit prints new labels
  };
  struct TextRecord {
    std::string Text;
    float FontSize = 0;
    TextAlign Align = TextAlign::CENTER;
    TextLayoutResult Layout;
    TextBatches::Id Glyphs = TextBatches::kNone;
    ShapeBatches::Id Plate = ShapeBatches::kNone;  // the background, a thin unlit box
  };
  void Forget(const Component* c);
  void SyncShape(const ShapeRenderer& r);
  void DropShape(ShapeRecord& rec);
  void SyncText(const WorldText& w);
  void PlaceText(const WorldText& w, TextRecord& rec);
  void DropText(TextRecord& rec);
  void SyncLighting(RenderRegistry& registry);
  void SyncShadowAndExposure(RenderRegistry& registry, const FrameLighting& lighting);
  void BuildGraph();

  osg::ref_ptr<osg::Group> m_Root;
  osg::ref_ptr<osg::Group> m_DepthPrepass, m_Opaque, m_Transparent, m_OutlineMask, m_OutlineShell, m_Texts;
  std::unique_ptr<ShapeBatches> m_Shapes;
  std::unique_ptr<ShapeBatches> m_Outlines;
  std::unique_ptr<KitTextures> m_Kit;
  unsigned long m_KitVersion = 0;
  std::unique_ptr<SunShadow> m_Shadow;
  float m_Exposure = 1;
  bool m_ExposureSettled = false;
  double m_LastSyncSeconds = -1;
  std::unique_ptr<TextBatches> m_Glyphs;
  std::unique_ptr<WorldTextLayout> m_TextLayout;
  // Keyed by the component (as its base, so a gone one is never looked into).
  std::unordered_map<const Component*, ShapeRecord> m_ShapeRecords;
  std::unordered_map<const Component*, TextRecord> m_TextRecords;
  std::vector<const Component*> m_FacingTexts;  // speech bubbles, placed again as the eye moves
  Vec3 m_FacedEye{1e30f, 1e30f, 1e30f};
  std::vector<const Component*> m_Gone;
  // The registry and scene read last; another one means starting afresh.
  unsigned long m_Registry = 0;
  const Scene* m_Scene = nullptr;
  uint64_t m_Frame = 0;
  // The main camera's pose and lens as read in the last Sync (defaults without one).
  Vec3 m_Eye{0, 1.6f, -5};
  Quat m_EyeRotation;
  float m_FieldOfView = 60, m_Near = 0.05f, m_Far = 300;
  Color m_ClearColor{0.45f, 0.6f, 0.8f, 1};
  RenderStats m_Stats;

  osg::ref_ptr<osg::Uniform> u_CameraPos, u_SunDir, u_SunColor, u_AmbientSky, u_AmbientEquator,
      u_AmbientGround, u_LightCount, u_LightPosRange, u_LightColor, u_LightSpot, u_SkyTop,
      u_SkyHorizon, u_GroundColor, u_SkyRotation, u_InverseViewProjection, u_OutlineWidth, u_ShadowsOn, u_ShadowMatrix, u_ShadowTexel, u_InteriorMin, u_InteriorMax, u_Exposure;
};

}  // namespace tw::render
