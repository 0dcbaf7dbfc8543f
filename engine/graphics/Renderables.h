#pragma once
// What the window draws, as data on scene objects. The game writes these; render/ reads them.
// Nothing here touches a window or GL, so headless runs carry the same state.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"

namespace tw {

// The art kit's shapes past the basic ones: a box with rounded edges, a frame (an open box of rails
// along its twelve edges) and a panel (a box thin in z) with a rectangular cut-out.
enum class ShapeKind { BOX = 0, CYLINDER = 1, SPHERE = 2, CAPSULE = 3, PLANE = 4, CONE = 5, BEVEL_BOX = 6, FRAME = 7, PANEL = 8 };

// One simple shape with a material, placed relative to its object. An object may carry several.
// Size is the full extent: box (x, y, z); cylinder, cone and capsule (diameter, height, diameter);
// sphere (diameter); plane (x, -, z), facing up; bevelled box, frame and panel (x, y, z).
class ShapeRenderer : public Component {
 public:
  ShapeKind Kind = ShapeKind::BOX;
  Vec3 Size{1, 1, 1};
  Vec3 Offset{};
  Quat Rotation{};
  Color BaseColor = Color::White();
  Color EmissiveColor = Color::Black();  // added light; black for none
  float Bevel = 0.02f;      // bevelled box: radius of the rounded edges, metres
  float Rail = 0.04f;       // frame: thickness of its rails, metres
  Vec2 Cutout{};            // panel: width and height of the hole (none at 0)
  Vec2 CutoutOffset{};      // panel: the hole's centre from the panel's centre, in x and y
  // A kit texture ("wood", "tiles", ..., see ArtKit.h) or a printed label "label:KEY"; empty for
  // plain colour. Tiled textures repeat every TextureScale metres (0: the texture's own).
  std::string Texture;
  float TextureScale = 0;
  bool Visible = true;
  bool CastShadows = true;
  // Set by the outline manager and by forced checkout outlines.
  bool Outlined = false;
  Color OutlineColor{1, 0.85f, 0.2f, 1};

  bool Transparent() const { return BaseColor.a < 0.999f; }

 protected:
  bool WantsUpdates() const override { return false; }
};

enum class TextAlign { LEFT = 0, CENTER = 1, RIGHT = 2 };

// Text in the world (price tags, labels, screens, speech bubbles). Rich text as the UI's.
class WorldText : public Component {
 public:
  std::string Text;
  float FontSize = 0.05f;  // line height in metres
  Color TextColor = Color::Black();
  Color BackgroundColor = Color::Clear();  // a plate behind the text when not clear
  Vec3 Offset{};
  Quat Rotation{};
  TextAlign Align = TextAlign::CENTER;
  bool FaceCamera = false;  // speech bubbles turn to the player
  bool Visible = true;

 protected:
  bool WantsUpdates() const override { return false; }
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
  bool WantsUpdates() const override { return false; }
};

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  float FieldOfView = 60.0f;  // vertical, degrees
  float NearClip = 0.05f;
  float FarClip = 300.0f;
  Color ClearColor{0.45f, 0.6f, 0.8f, 1};
  // The camera drawn to the screen: the first enabled camera tagged "MainCamera". Asked many
  // times a frame, so it looks through the cameras alone rather than every object of the scene
  // (a stocked store has thousands).
  static Camera* Main(Scene& scene);
  // A ray through a screen point given in pixels of a viewport of width x height (y down).
  void ScreenPointToRay(Vec2 point, Vec2 viewport, Vec3& origin, Vec3& direction) const;

 protected:
  bool WantsUpdates() const override { return false; }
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
  bool WantsUpdates() const override { return false; }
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
