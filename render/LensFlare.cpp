#include "render/LensFlare.h"

#include "engine/graphics/RenderRegistry.h"

#include <GL/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/Renderables.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Scene.h"
#include "render/SceneLighting.h"

namespace tw::render {
namespace {

// Along the line from the sun (0) through the centre (1) and beyond; radius as a fraction of the
// viewport's height, colour with its opacity, and how soft its edge is (1: fading from the middle
// out, 0: an even disc).
struct Element {
  float At;
  float Radius;
  Color Tint;
  float Softness;
};
constexpr Element kElements[] = {
    {0.0f, 0.2f, {1.0f, 0.92f, 0.75f, 0.6f}, 1},    // the glow around the sun
    {0.0f, 0.03f, {1.0f, 1.0f, 0.95f, 0.9f}, 0.3f},  // the sun's own disc
    {0.45f, 0.022f, {1.0f, 0.85f, 0.55f, 0.3f}, 0.4f},
    {0.8f, 0.045f, {0.95f, 0.62f, 0.35f, 0.2f}, 0.5f},
    {1.25f, 0.03f, {0.55f, 0.75f, 1.0f, 0.26f}, 0.4f},
    {1.6f, 0.085f, {0.6f, 0.9f, 0.7f, 0.12f}, 0.6f},
    {2.0f, 0.055f, {1.0f, 0.7f, 0.5f, 0.18f}, 0.5f},
};
// Rings drawn for one soft disc: each adds a little, so the opacity falls off smoothly outwards.
constexpr int kRings = 20;
constexpr float kFullIntensity = 2;   // the day cycle's morning intensity
constexpr float kEdgeFadeStart = 0.85f;  // normalised screen distance where the fade begins
constexpr float kEdgeFadeEnd = 1.25f;
constexpr float kRayLength = 400;      // beyond the street's far side
constexpr float kFadeSpeed = 6;        // visibility per second

ImU32 Col(Color c, float alpha) {
  auto b = [](float v) { return int(std::lround(Clamp01(v) * 255.0f)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alpha));
}

void Additive(const ImDrawList*, const ImDrawCmd*) { glBlendFunc(GL_SRC_ALPHA, GL_ONE); }

bool Obstructed(Scene& scene, const Transform& eye, Vec3 towardSun) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return false;
  const Transform* root = &eye;
  while (root->Parent()) root = root->Parent();
  for (const RaycastHit& hit : world->RaycastAll(eye.Position(), towardSun, kRayLength, kAllLayers, false)) {
    if (!hit.Object || hit.Object->GetScene() != &scene) continue;
    if (hit.Object->GetTransform().IsChildOf(root) || &hit.Object->GetTransform() == root) continue;  // the player
    const ShapeRenderer* shape = hit.Object->GetComponent<ShapeRenderer>();
    if (shape && shape->Transparent()) continue;  // glass
    return true;
  }
  return false;
}

}  // namespace

std::vector<FlareSprite> LensFlareSprites(Quat eyeRotation, float fovDegrees, Vec3 towardSun, Vec2 viewport,
                                          float strength) {
  std::vector<FlareSprite> out;
  strength = Clamp01(strength);
  if (strength <= 0 || viewport.x <= 0 || viewport.y <= 0 || towardSun.SqrLength() <= 0) return out;
  Vec3 local = eyeRotation.Inverse() * towardSun.Normalized();
  if (local.z <= 0.01f) return out;  // behind the eye
  float tanHalf = std::tan(fovDegrees * kDeg2Rad * 0.5f);
  float aspect = viewport.x / viewport.y;
  float nx = local.x / local.z / (tanHalf * aspect), ny = local.y / local.z / tanHalf;
  float edge = std::max(std::fabs(nx), std::fabs(ny));
  float fade = 1 - Clamp01((edge - kEdgeFadeStart) / (kEdgeFadeEnd - kEdgeFadeStart));
  if (fade <= 0) return out;
  Vec2 sun{(nx + 1) * 0.5f * viewport.x, (1 - ny) * 0.5f * viewport.y};
  Vec2 centre{viewport.x * 0.5f, viewport.y * 0.5f};
  for (const Element& e : kElements) {
    FlareSprite s;
    s.Centre = sun + (centre - sun) * e.At;
    s.Radius = e.Radius * viewport.y;
    s.Softness = e.Softness;
    s.Tint = e.Tint;
    s.Tint.a *= strength * fade;
    out.push_back(s);
  }
  return out;
}

void LensFlare::Draw(Scene& scene, ImDrawList* list, Vec2 viewport, float realDelta) {
  float intensity = RenderSettings::Get().LensFlareIntensity;
  Camera* camera = Camera::Main(scene);
  if (!list || !camera || intensity <= 0) {
    m_Visibility = 0;
    return;
  }
  RenderRegistry* registry = RenderRegistry::Find(&scene);
  if (!registry) return;
  FrameLighting lighting = GatherLighting(registry->Lights(), camera->GetTransform().Position(), 0);
  if (lighting.SunColor.SqrLength() <= 0) return;  // no sun in this scene
  Vec3 towardSun = lighting.SunDirection * -1.0f;
  if (towardSun.y <= 0) return;  // set below the horizon
  float target = Obstructed(scene, camera->GetTransform(), towardSun) ? 0.0f : 1.0f;
  float step = kFadeSpeed * std::max(realDelta, 0.0f);
  m_Visibility = target > m_Visibility ? std::min(target, m_Visibility + step) : std::max(target, m_Visibility - step);
  float strength = m_Visibility * Clamp01(intensity / kFullIntensity);
  std::vector<FlareSprite> sprites =
      LensFlareSprites(camera->GetTransform().Rotation(), camera->FieldOfView, towardSun, viewport, strength);
  if (sprites.empty()) return;
  list->AddCallback(Additive, nullptr);
  for (const FlareSprite& s : sprites) {
    // An even disc underneath and stacked rings on top: the middle gets the sum of every ring.
    float even = 1 - s.Softness;
    list->AddCircleFilled({s.Centre.x, s.Centre.y}, s.Radius, Col(s.Tint, even), 48);
    for (int i = 0; i < kRings; ++i) {
      float r = s.Radius * float(kRings - i) / float(kRings);
      list->AddCircleFilled({s.Centre.x, s.Centre.y}, r, Col(s.Tint, s.Softness / kRings), 48);
    }
  }
  list->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

}  // namespace tw::render
