#pragma once
// What the window draws, as data on scene objects. The game writes these; render/ reads them.
// Nothing here touches a window or GL, so headless runs carry the same state. Each component is
// in its scene's RenderRegistry while it is active and enabled; the fields of shapes and texts
// are Watched, so the renderer hears of every change instead of looking every frame.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Watched.h"

namespace tw {

class RenderRegistry;

// The art kit's shapes past the basic ones: a box with rounded edges, a frame (an open box of rails
// along its twelve edges) and a panel (a box thin in z) with a rectangular cut-out.
enum class ShapeKind { BOX = 0, CYLINDER = 1, SPHERE = 2, CAPSULE = 3, PLANE = 4, CONE = 5, BEVEL_BOX = 6, FRAME = 7, PANEL = 8 };

// One simple shape with a material, placed relative to its object. An object may carry several.
// Size is the full extent: box (x, y, z); cylinder, cone and capsule (diameter, height, diameter);
// sphere (diameter); plane (x, -, z), facing up; bevelled box, frame and panel (x, y, z).
class ShapeRenderer : public Component {
 public:
  Watched<ShapeKind> Kind{this, ShapeKind::BOX};
  Watched<Vec3> Size{this, {1, 1, 1}};
  Watched<Vec3> Offset{this};
  Watched<Quat> Rotation{this};
  Watched<Color> BaseColor{this, Color::White()};
  Watched<Color> EmissiveColor{this, Color::Black()};  // added light; black for none
  Watched<float> Bevel{this, 0.02f};    // bevelled box: radius of the rounded edges, metres
  Watched<float> Rail{this, 0.04f};     // frame: thickness of its rails, metres
  Watched<Vec2> Cutout{this};           // panel: width and height of the hole (none at 0)
  Watched<Vec2> CutoutOffset{this};     // panel: the hole's centre from the panel's centre, in x and y
  // A kit texture ("wood", "tiles", ..., see ArtKit.h) or a printed label "label:KEY"; empty for
  // plain colour. Tiled textures repeat every TextureScale metres (0: the texture's own).
  Watched<std::string> Texture{this};
  Watched<float> TextureScale{this, 0.0f};
  Watched<bool> Visible{this, true};
  Watched<bool> CastShadows{this, true};
  // Set by the outline manager and by forced checkout outlines.
  Watched<bool> Outlined{this, false};
  Watched<Color> OutlineColor{this, {1, 0.85f, 0.2f, 1}};

  bool Transparent() const { return BaseColor->a < 0.999f; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  friend class RenderRegistry;
  RenderRegistry* m_Registry = nullptr;
  size_t m_RegistryIndex = 0;
};

enum class TextAlign { LEFT = 0, CENTER = 1, RIGHT = 2 };

// Text in the world (price tags, labels, screens, speech bubbles). Rich text as the UI's.
class WorldText : public Component {
 public:
  Watched<std::string> Text{this};
  Watched<float> FontSize{this, 0.05f};  // line height in metres
  Watched<Color> TextColor{this, Color::Black()};
  Watched<Color> BackgroundColor{this, Color::Clear()};  // a plate behind the text when not clear
  Watched<Vec3> Offset{this};
  Watched<Quat> Rotation{this};
  Watched<TextAlign> Align{this, TextAlign::CENTER};
  Watched<bool> FaceCamera{this, false};  // speech bubbles turn to the player
  Watched<bool> Visible{this, true};

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  friend class RenderRegistry;
  RenderRegistry* m_Registry = nullptr;
  size_t m_RegistryIndex = 0;
};

enum class LightType { DIRECTIONAL = 0, POINT = 1, SPOT = 2 };

class Light : public Component {
 public:
  LightType Type = LightType::POINT;
  Color LightColor = Color::White();
  float Intensity = 1.0f;
  float Range = 10.0f;
  float SpotAngle = 60.0f;  // full cone, degrees
  float ColorTemperature = 6500.0f;
  bool UseColorTemperature = false;
  bool Shadows = false;
  bool SoftShadows = true;
  // The sun of the scene; the day cycle drives it.
  bool IsSun = false;

  Color EffectiveColor() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  friend class RenderRegistry;
  RenderRegistry* m_Registry = nullptr;
};

class Camera : public Component {
 public:
  float FieldOfView = 60.0f;  // vertical, degrees
  float NearClip = 0.05f;
  float FarClip = 300.0f;
  Color ClearColor{0.45f, 0.6f, 0.8f, 1};
  // Among the enabled "MainCamera" cameras the highest one is drawn: a fixture's own view (a
  // checkout's) takes over from the player's while it is on.
  int Priority = 0;
  // The camera drawn to the screen: the enabled camera tagged "MainCamera" of the highest
  // priority, the first made among equals.
  static Camera* Main(Scene& scene);
  // A ray through a screen point given in pixels of a viewport of width x height (y down).
  void ScreenPointToRay(Vec2 point, Vec2 viewport, Vec3& origin, Vec3& direction) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  friend class RenderRegistry;
  RenderRegistry* m_Registry = nullptr;
};

// The inside of a building: the sky's ambient light fades a metre in from its walls, and where
// the sun has no shadow map to stop it at the roof, the sun stays out. Its box is Size around
// Center, in its object's axes (not turned).
class InteriorVolume : public Component {
 public:
  Vec3 Center{};
  Vec3 Size{1, 1, 1};
  float SkyAmbient = 0.3f;  // share of the sky's ambient that reaches in

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  friend class RenderRegistry;
  RenderRegistry* m_Registry = nullptr;
};

// One level of the quality table (content/art/quality.json): what the renderer may spend.
struct RenderQualityLevel {
  std::string Name = "High";
  int LightsPerPixel = 8;
  int ShadowResolution = 2048;  // texels; 0 for no sun shadows
  int Multisampling = 4;        // samples; 0 or 1 for none (read when the window opens)
};
class RenderQuality {
 public:
  static void SetLevels(std::vector<RenderQualityLevel> levels);
  static const std::vector<RenderQualityLevel>& Levels();
  // Picks a level by index (the save's QualitySetting), clamped into the table.
  static void Select(int index);
  static int Selected();
  static const RenderQualityLevel& Current();
};

// Scene-wide light and sky, written by the day cycle.
struct RenderSettings {
  Color AmbientSky{0.36f, 0.4f, 0.48f, 1};
  Color AmbientEquator{0.3f, 0.3f, 0.3f, 1};
  Color AmbientGround{0.16f, 0.14f, 0.12f, 1};
  Color SkyTop{0.35f, 0.55f, 0.85f, 1};
  Color SkyHorizon{0.75f, 0.85f, 0.95f, 1};
  float SkyRotation = 0.0f;  // degrees
  float SkyBlend = 0.0f;     // 0 day sky .. 1 evening sky
  float LensFlareIntensity = 0.0f;
  static RenderSettings& Get();
};

}  // namespace tw
