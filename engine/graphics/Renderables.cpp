/*
 * Connects the render components to their scene's registry and answers the questions that need
 * more than a field: a light's tinted colour, the main camera, the ray under a screen point. It
 * also holds two process-wide states, the render settings and the quality table with its selected
 * level.
 */
#include "engine/graphics/Renderables.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/RenderRegistry.h"
#include "engine/runtime/Scene.h"

namespace tw {

// Tints channel by channel and keeps the light's own alpha; Intensity is not included.
Color Light::EffectiveColor() const {
  Color c = LightColor;
  if (UseColorTemperature) {
    Color k = ColorFromKelvin(ColorTemperature);
    c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a};
  }
  return c;
}

// Each joins its scene's registry while it is active and enabled.
void ShapeRenderer::OnEnable() { RenderRegistry::Of(*GetScene()).Add(this); }
// Leaves through m_Registry and not through the current scene's registry: an object that changed
// scene is still held by the old one until Adopt moves it.
void ShapeRenderer::OnDisable() {
  if (m_Registry) m_Registry->Remove(this);
}
void WorldText::OnEnable() { RenderRegistry::Of(*GetScene()).Add(this); }
void WorldText::OnDisable() {
  if (m_Registry) m_Registry->Remove(this);
}
void Light::OnEnable() { RenderRegistry::Of(*GetScene()).Add(this); }
void Light::OnDisable() {
  if (m_Registry) m_Registry->Remove(this);
}
void Camera::OnEnable() { RenderRegistry::Of(*GetScene()).Add(this); }
void Camera::OnDisable() {
  if (m_Registry) m_Registry->Remove(this);
}
void InteriorVolume::OnEnable() { RenderRegistry::Of(*GetScene()).Add(this); }
void InteriorVolume::OnDisable() {
  if (m_Registry) m_Registry->Remove(this);
}

// Cameras come in creation order and only a strictly higher priority replaces the best, so of
// priorities 0, 5, 5 the second wins. The scene check skips cameras that moved on but have not
// been adopted yet.
Camera* Camera::Main(Scene& scene) {
  RenderRegistry* reg = RenderRegistry::Find(&scene);
  if (!reg) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : reg->Cameras())
    if (c->GetScene() == &scene && c->GetGameObject()->Tag == "MainCamera" && (!best || c->Priority > best->Priority))
      best = c;
  return best;
}

// For a viewport of 800 x 600 and a field of view of 60, the point (400, 0) gives nx 0, ny 1 and
// the local direction (0, 0.577, 1) before normalizing. The field of view is vertical, so only x
// is widened by the aspect. A viewport without size gives the ray through the centre.
void Camera::ScreenPointToRay(Vec2 point, Vec2 viewport, Vec3& origin, Vec3& direction) const {
  const Transform& t = GetTransform();
  float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
  float nx = viewport.x > 0 ? (point.x / viewport.x) * 2.0f - 1.0f : 0.0f;
  float ny = viewport.y > 0 ? 1.0f - (point.y / viewport.y) * 2.0f : 0.0f;
  float tanHalf = std::tan(FieldOfView * kDeg2Rad * 0.5f);
  Vec3 local{nx * tanHalf * aspect, ny * tanHalf, 1.0f};
  origin = t.Position();
  direction = t.TransformDirection(local).Normalized();
}

RenderSettings& RenderSettings::Get() {
  static RenderSettings s;
  return s;
}

}  // namespace tw

namespace tw {
namespace {
// Levels is never empty and Selected is always a valid index, so Current needs no check.
struct QualityState {
  std::vector<RenderQualityLevel> Levels{RenderQualityLevel{}};
  int Selected = 0;
};
QualityState& Quality() {
  static QualityState q;
  return q;
}
}  // namespace

void RenderQuality::SetLevels(std::vector<RenderQualityLevel> levels) {
  QualityState& q = Quality();
  if (levels.empty()) levels.push_back(RenderQualityLevel{});
  // Replacing the table ends the life of references handed out earlier by Levels elements or
  // Current.
  q.Levels = std::move(levels);
  // A shorter table pulls the selection in: 3 becomes 1 when two levels are left.
  q.Selected = std::clamp(q.Selected, 0, int(q.Levels.size()) - 1);
}
const std::vector<RenderQualityLevel>& RenderQuality::Levels() { return Quality().Levels; }
void RenderQuality::Select(int index) {
  QualityState& q = Quality();
  q.Selected = std::clamp(index, 0, int(q.Levels.size()) - 1);
}
int RenderQuality::Selected() { return Quality().Selected; }
const RenderQualityLevel& RenderQuality::Current() {
  QualityState& q = Quality();
  return q.Levels[size_t(q.Selected)];
}
}  // namespace tw
