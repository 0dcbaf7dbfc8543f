#include "engine/graphics/Renderables.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Scene.h"

namespace tw {

Color Light::EffectiveColor() const {
  Color c = LightColor;
  if (UseColorTemperature) {
    Color k = ColorFromKelvin(ColorTemperature);
    c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a};
  }
  return c;
}

namespace {
std::vector<Camera*>& AllCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
bool IsMain(const Camera* c, const Scene& scene) {
  const GameObject* o = c->GetGameObject();
  return o && o->GetScene() == &scene && !o->IsDestroying() && !c->IsDestroying() && o->ActiveInHierarchy() &&
         c->Enabled() && o->Tag == "MainCamera";
}
}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() {
  auto& all = AllCameras();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::Main(Scene& scene) {
  Camera* found = nullptr;
  int count = 0;
  for (Camera* c : AllCameras())
    if (IsMain(c, scene) && ++count == 1) found = c;
  if (count <= 1) return found;
  // Several candidates: the first in the scene's object order, as a scan of the scene finds it.
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (IsMain(c, scene)) return c;
  return nullptr;
}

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
  q.Levels = std::move(levels);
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
