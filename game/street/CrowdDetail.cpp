#include "game/street/CrowdDetail.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/HumanoidPoser.h"
#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"

namespace tillwick {

void CrowdDetail::Configure(tw::FieldReader& f) {
  f.Read("m_Radius", m_Radius);
  f.Read("m_SimpleBeyond", m_SimpleBeyond);
  if (!(m_Radius >= 0)) f.Fail("m_Radius", "must be 0 or more");
  if (!(m_SimpleBeyond >= 0)) f.Fail("m_SimpleBeyond", "must be 0 or more");
}

// The look as authored (and as the humanoid built it) is what FULL restores.
void CrowdDetail::Start() {
  for (tw::ShapeRenderer* s : GetGameObject()->GetComponentsInChildren<tw::ShapeRenderer>(true))
    m_Parts.push_back({tw::Handle<tw::ShapeRenderer>(s), int(s->Kind.Get()), s->Size.Get(), s->Visible.Get()});
  m_Poser.Reset(GetComponent<tw::HumanoidPoser>());
}

CrowdDetail::Level CrowdDetail::LevelFor(tw::Vec3 eye, tw::Vec3 forward, tw::Vec3 position, float radius,
                                         float simpleBeyond, Level now) {
  tw::Vec3 to = position - eye;
  float distance = to.Length();
  if (distance > kAlwaysNear + radius) {
    // The cone grows by the angle the object's own size takes up, asin(radius / distance). Out
    // of it means cos(angle) < cos(half + reach), worked out without a trig call per walker.
    static const float kCosHalf = std::cos(kViewHalfAngle * tw::kDeg2Rad);
    static const float kSinHalf = std::sin(kViewHalfAngle * tw::kDeg2Rad);
    float sinReach = std::min(1.0f, radius / distance);
    float cosReach = std::sqrt(1.0f - sinReach * sinReach);
    float cosAngle = tw::Dot(to, forward.Normalized()) / distance;
    // Both angles stay within 90 degrees, so their sum stays where cos keeps falling.
    static_assert(kViewHalfAngle <= 90.0f);
    if (cosAngle < kCosHalf * cosReach - kSinHalf * sinReach) return Level::HIDDEN;
  }
  if (simpleBeyond <= 0) return Level::FULL;
  float edge = simpleBeyond + (now == Level::SIMPLE ? -kHysteresis : kHysteresis);
  return distance > edge ? Level::SIMPLE : Level::FULL;
}

namespace {
// Looking the main camera up walks the scene: once a frame is enough for the whole street, and
// so is reading where it stands and looks.
struct Eye {
  bool Found = false;
  tw::Vec3 Position, Forward;
};
const Eye& MainEye(tw::Scene* scene) {
  static long frame = -1;
  static const tw::Scene* of = nullptr;
  static Eye eye;
  if (frame != tw::Time::FrameCount() || of != scene) {
    frame = tw::Time::FrameCount();
    of = scene;
    tw::Camera* camera = scene ? tw::Camera::Main(*scene) : nullptr;
    eye.Found = camera != nullptr;
    if (camera) {
      const tw::Transform& t = camera->GetTransform();
      eye.Position = t.Position();
      eye.Forward = t.Forward().Normalized();
    }
  }
  return eye;
}
}  // namespace

void CrowdDetail::LateUpdate() {
  const Eye& eye = MainEye(GetScene());
  if (!eye.Found) {
    if (m_Level != Level::FULL) Apply(Level::FULL);
    return;
  }
  Level level = LevelFor(eye.Position, eye.Forward, GetTransform().Position(), m_Radius, m_SimpleBeyond, m_Level);
  if (level != m_Level) Apply(level);
}

void CrowdDetail::Apply(Level level) {
  m_Level = level;
  // Posed before it is shown, so the frame it comes into view has its limbs where they belong.
  if (tw::HumanoidPoser* poser = m_Poser.Get()) poser->SetUnseen(level == Level::HIDDEN);
  for (Part& p : m_Parts) {
    tw::ShapeRenderer* s = p.Shape.Get();
    if (!s) continue;
    s->Visible = level != Level::HIDDEN && p.Visible;
    // Limbs turn into slightly slimmer boxes; heads stay round, a cube would show.
    if (level == Level::SIMPLE && p.Kind == int(tw::ShapeKind::CAPSULE)) {
      s->Kind = tw::ShapeKind::BOX;
      s->Size = {p.Size.x * 0.9f, p.Size.y, p.Size.z * 0.9f};
    } else {
      s->Kind = tw::ShapeKind(p.Kind);
      s->Size = p.Size;
    }
  }
}

}  // namespace tillwick
