/*
 * Carries one object at a time, from pickup to letting go. HoldObject makes the object harmless to
 * physics and to ray picking, records what it changed, and tweens it to the hold point.
 * StartPlacingMode then turns it into a hologram that LateUpdate keeps on the surface under the
 * view ray, or back in the hands when the ray finds none. It is let go by a drop, a throw, the
 * bin, a rack or a newer pickup, and each of these undoes a different share of the recorded
 * changes. The carrying, placing and on-surface flags decide which calls are accepted.
 */
#include "game/player/PlayerObjectHolder.h"

#include <cmath>

#include "engine/graphics/Renderables.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Tween.h"
#include "game/player/Throwable.h"
#include "game/player/WarningSystem.h"

namespace tillwick {

namespace {

// The rotation that turns direction a onto direction b by the shortest way.
tw::Quat FromToRotation(tw::Vec3 a, tw::Vec3 b) {
  a = a.Normalized();
  b = b.Normalized();
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives no number.
  float d = tw::Clamp(tw::Dot(a, b), -1.0f, 1.0f);
  // Nearly parallel directions have a cross product close to zero, so there would be no usable
  // axis to turn about.
  if (d > 1.0f - 1e-6f) return tw::Quat::Identity();
  if (d < -1.0f + 1e-6f) {
    // Opposite directions have no single shortest way; any axis at right angles to a will do.
    // Crossing with Right gives one, unless a itself runs along Right, and then Forward serves.
    tw::Vec3 axis = tw::Cross(a, tw::Vec3::Right());
    if (axis.SqrLength() < 1e-6f) axis = tw::Cross(a, tw::Vec3::Forward());
    return tw::Quat::AngleAxis(180.0f, axis);
  }
  return tw::Quat::AngleAxis(std::acos(d) * tw::kRad2Deg, tw::Cross(a, b));
}

// Degrees between a surface normal and straight up; 0 for a normal of no length.
float SlopeOf(tw::Vec3 normal) {
  tw::Vec3 n = normal.Normalized();
  if (n.SqrLength() < 0.5f) return 0.0f;
  return std::acos(tw::Clamp(tw::Dot(n, tw::Vec3::Up()), -1.0f, 1.0f)) * tw::kRad2Deg;
}

void StopTweens(tw::GameObject* object) { tw::Tweens::Kill(&object->GetTransform()); }

}  // namespace

void PlayerObjectHolder::Awake() { m_Camera = tw::Camera::Main(*GetScene()); }

tw::Camera* PlayerObjectHolder::MainCamera() {
  // Looked up again for as long as none was found, since the scene may have had no main camera at
  // Awake.
  if (!m_Camera) m_Camera = tw::Camera::Main(*GetScene());
  return m_Camera;
}

// Letting go clears the flag but leaves the handle set, so both are asked: the flag for a release,
// the handle for an object that has gone while carried.
bool PlayerObjectHolder::Carrying() const { return m_Carrying && m_CurrentObject.Get(); }

float PlayerObjectHolder::NearestSnapAngle(float angle) const {
  if (m_AngleSnapValue == 0) return angle;
  double q = double(angle) / double(m_AngleSnapValue);
  double below = std::floor(q);
  double frac = q - below;
  double steps;
  if (std::fabs(frac - 0.5) < 1e-4)
    steps = std::fmod(below, 2.0) == 0 ? below : below + 1;  // a half: the even neighbour
  else
    steps = std::round(q);
  return float(steps * double(m_AngleSnapValue));
}

void PlayerObjectHolder::LogMissingPlacingMode() const {
  tw::GameObject* object = m_CurrentObject.Get();
  tw::Log::Warning((object ? object->Name : std::string("Object")) + " doesn't have IPlacingMode");
}

// ---- Picking up ----------------------------------------------------------------------------

void PlayerObjectHolder::HoldObject(tw::GameObject* object, tw::Vec3 positionOffset, tw::Vec3 rotationOffset) {
  if (!object) return;
  if (Carrying()) {
    // Taken up again: new offsets, nothing else to remember.
    if (m_CurrentObject.Get() == object) {
      // This path must return before the records below are taken again: the colliders are already
      // triggers and the layers already replaced, so a second recording would lose the originals.
      if (m_PlacingMode) SwitchPlacingOff();
      m_PositionOffset = positionOffset;
      m_RotationOffset = rotationOffset;
      MoveToCarryingPosition();
      return;
    }
    // One object at a time: a new one lets go of the last where it is.
    ReleaseInPlace();
  }
  m_PlacingMode = false;
  m_OnSurface = false;

  // Only colliders switched here are remembered, so those that were triggers beforehand stay
  // triggers after the release.
  m_MadeTriggers.clear();
  for (tw::Collider* c : object->GetComponentsInChildren<tw::Collider>(true)) {
    if (c->IsTrigger) continue;
    c->IsTrigger = true;
    m_MadeTriggers.emplace_back(c);
  }
  tw::Rigidbody* body = object->GetComponent<tw::Rigidbody>();
  m_Rigidbody = body;
  if (body) {
    // Zeroed while still simulated: a kinematic body reads and keeps no velocity.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->IsKinematic = true;
    body->Interpolate = false;
  }

  m_CurrentObject = tw::Handle<tw::GameObject>::InWorld(object);
  m_Carrying = true;
  m_CurrentObjectsLayer.clear();
  // The original layers must be read before SetLayerRecursively overwrites them. The root is
  // popped first and so becomes the first record, which RestoreLayers relies on when it restores
  // the root alone.
  std::vector<tw::GameObject*> stack{object};
  while (!stack.empty()) {
    tw::GameObject* o = stack.back();
    stack.pop_back();
    m_CurrentObjectsLayer.push_back({tw::Handle<tw::GameObject>(o), o->Layer});
    for (tw::Transform* child : o->GetTransform().Children()) stack.push_back(child->GetGameObject());
  }
  object->SetLayerRecursively(tw::Layers::IGNORE_RAYCAST);

  // An object without a placing mode is still carried, but StartPlacingMode and ThrowObject will
  // refuse it.
  m_CurrentPlacingMode = object->GetComponent<IPlacingMode>();
  if (!m_CurrentPlacingMode) LogMissingPlacingMode();

  m_PositionOffset = positionOffset;
  m_RotationOffset = rotationOffset;
  MoveToCarryingPosition();
}

// Leaves m_PlacingMode alone, because UpdatePlacing also calls this when the ray loses the surface
// and placing goes on. With m_OnSurface cleared, Rotate and DropObject refuse until a surface is
// found again.
void PlayerObjectHolder::MoveToCarryingPosition() {
  tw::GameObject* object = m_CurrentObject.Get();
  if (!object) return;
  StopTweens(object);
  tw::Transform& t = object->GetTransform();
  t.SetParent(m_ObjectHolder, true);
  tw::Tweens::LocalMove(t, m_PositionOffset, kCarryDuration);
  tw::Tweens::LocalRotate(t, tw::Quat::Euler(m_RotationOffset), kCarryDuration);
  m_OnSurface = false;
}

// ---- Placing -------------------------------------------------------------------------------

void PlayerObjectHolder::StartPlacingMode() {
  if (m_PlacingMode || !Carrying()) return;
  IPlacingMode* placing = m_CurrentPlacingMode.Get();
  if (!placing) {
    LogMissingPlacingMode();
    return;
  }
  placing->PlacingMode(true, &m_HologramMaterial);
  tw::GameObject* object = m_CurrentObject.Get();
  StopTweens(object);
  object->GetTransform().SetParent(nullptr, true);
  m_PlacingMode = true;
  m_OnSurface = false;
}

// After the view has turned this frame, so the hologram sits under this frame's crosshair.
void PlayerObjectHolder::LateUpdate() {
  if (m_PlacingMode && Carrying()) UpdatePlacing();
}

void PlayerObjectHolder::UpdatePlacing() {
  // Game time: nothing moves while the game is paused.
  if (tw::Time::TimeScale() <= 0) return;
  tw::Camera* camera = MainCamera();
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  tw::GameObject* object = m_CurrentObject.Get();
  if (!camera || !world || !object) return;
  tw::Transform& view = camera->GetTransform();
  tw::Transform& t = object->GetTransform();
  // The carried object lives on "Ignore Raycast": a mask naming it would find the hologram itself.
  tw::LayerMask mask = m_PlacingLayer & ~tw::Layers::MaskOf(tw::Layers::IGNORE_RAYCAST);
  tw::RaycastHit hit;
  if (!world->Raycast(view.Position(), view.Forward().Normalized(), m_MaxDistance, mask, false, hit)) {
    // No parent means it was out on a surface. Once back under the hold point it is skipped here,
    // so further misses don't restart the tween every frame.
    if (!t.Parent()) MoveToCarryingPosition();
    return;
  }
  // Off the hold point first, so the heading below is the object's own and not the camera's.
  if (t.Parent()) {
    t.SetParent(nullptr, true);
    StopTweens(object);
  }
  m_OnSurface = true;
  // Each update covers a fraction of the remaining way: at 0.25, a gap of 1 shrinks to 0.75, then
  // 0.5625.
  t.SetPosition(tw::Lerp(t.Position(), hit.Point, tw::Clamp01(m_MovingObjectSmoothness)));
  m_Angle = SlopeOf(hit.Normal);
  // On steeper surfaces the object still follows the hit point but keeps the rotation it had.
  if (m_Angle <= m_MaxVerticleAngleAllowed) {
    // Adds only the tilt from the object's present up to the normal, so the heading the player
    // chose carries over.
    t.SetRotation(FromToRotation(t.Up(), hit.Normal) * t.Rotation());
    tw::Vec3 e = t.LocalEulerAngles();
    e.y = NearestSnapAngle(e.y);
    t.SetLocalEulerAngles(e);
  }
}

void PlayerObjectHolder::Rotate(bool clockvise) {
  if (!Carrying() || !m_PlacingMode || !m_OnSurface) return;
  tw::Transform& t = m_CurrentObject.Get()->GetTransform();
  tw::Vec3 e = t.LocalEulerAngles();
  // Steps, then snaps: with a step of 15, a heading of 50 goes to 65 and lands on 60.
  e.y = NearestSnapAngle(e.y + (clockvise ? m_AngleSnapValue : -m_AngleSnapValue));
  t.SetLocalEulerAngles(e);
}

void PlayerObjectHolder::CancelPlacingMode() {
  if (!m_PlacingMode || !Carrying()) return;
  MoveToCarryingPosition();
  SwitchPlacingOff();
}

void PlayerObjectHolder::SwitchPlacingOff() {
  if (IPlacingMode* placing = m_CurrentPlacingMode.Get()) placing->PlacingMode(false, nullptr);
  m_PlacingMode = false;
  m_OnSurface = false;
}

// ---- Letting go ----------------------------------------------------------------------------

void PlayerObjectHolder::Detach() {
  tw::GameObject* object = m_CurrentObject.Get();
  if (!object) return;
  object->GetTransform().SetParent(nullptr, true);
  StopTweens(object);
}

// Each object gets back its own recorded layer, as children may differ from the root; those
// destroyed meanwhile are skipped.
void PlayerObjectHolder::RestoreLayers(bool rootOnly) {
  for (const LayerRecord& r : m_CurrentObjectsLayer) {
    tw::GameObject* o = r.Object.Get();
    if (!o) continue;
    o->Layer = r.Layer;
    if (rootOnly) break;  // the object itself comes first
  }
}

void PlayerObjectHolder::MakeCollidersSolid() {
  for (const auto& h : m_MadeTriggers)
    if (tw::Collider* c = h.Get()) c->IsTrigger = false;
  m_MadeTriggers.clear();
}

void PlayerObjectHolder::MakeBodyDynamic() {
  tw::Rigidbody* body = m_Rigidbody.Get();
  if (!body) return;
  body->IsKinematic = false;
  body->Interpolate = true;
}

// All refusals come before the first change, so false means the object is still held as a
// hologram.
bool PlayerObjectHolder::DropObject() {
  if (!Carrying() || !m_PlacingMode || !m_OnSurface) return false;
  IPlacingMode* placing = m_CurrentPlacingMode.Get();
  if (!placing || !placing->AvailablePosition()) return false;
  Detach();
  RestoreLayers(false);
  SwitchPlacingOff();
  MakeCollidersSolid();
  MakeBodyDynamic();
  m_Carrying = false;
  return true;
}

bool PlayerObjectHolder::ThrowObject() {
  if (!Carrying() || m_PlacingMode) return false;
  tw::GameObject* object = m_CurrentObject.Get();
  // Asked again in case the object had no placing mode when it was picked up.
  if (!m_CurrentPlacingMode) m_CurrentPlacingMode = object->GetComponent<IPlacingMode>();
  IPlacingMode* placing = m_CurrentPlacingMode.Get();
  if (!placing) {
    LogMissingPlacingMode();
    return false;
  }
  // Checked before anything is let go: a refused throw keeps the object in the hands.
  Throwable* throwable = object->GetComponent<Throwable>();
  if (!m_Rigidbody || !throwable) {
    tw::Log::Warning(object->Name + " can't be thrown");
    return false;
  }
  if (!placing->AvailablePosition()) {
    if (auto* warnings = WarningSystem::Instance()) warnings->RaiseInteractionWarning(InteractionWarningType::CANT_THROW);
    return false;
  }
  MakeCollidersSolid();
  Detach();
  RestoreLayers(false);
  SwitchPlacingOff();
  MakeBodyDynamic();
  m_Carrying = false;
  // The body takes its solid colliders and its dynamic kind before the push.
  if (tw::PhysicsWorld* world = tw::PhysicsWorld::Current()) world->SyncTransforms();
  tw::Camera* camera = MainCamera();
  tw::Vec3 forward = camera ? camera->GetTransform().Forward().Normalized() : object->GetTransform().Forward();
  throwable->Throw(forward);
  return true;
}

// Colliders stay triggers, the body stays kinematic and the children keep the ignored layer; the
// parent isn't changed either.
void PlayerObjectHolder::ThrowObjectToBin() {
  if (!Carrying()) return;
  if (m_PlacingMode) SwitchPlacingOff();
  StopTweens(m_CurrentObject.Get());
  RestoreLayers(true);
  m_Carrying = false;
}

void PlayerObjectHolder::PlaceBoxToRack() {
  if (!Carrying()) return;
  if (m_PlacingMode) SwitchPlacingOff();
  StopTweens(m_CurrentObject.Get());
  RestoreLayers(true);
  // Unlike in the bin, the colliders turn solid again, but the body stays kinematic so that
  // gravity doesn't pull the box off the rack.
  MakeCollidersSolid();
  m_Carrying = false;
}

// Call only while Carrying(), since the object is used unchecked. Unlike DropObject, it doesn't
// ask whether the position is available, so a new pickup can't be refused because of the old
// object.
void PlayerObjectHolder::ReleaseInPlace() {
  tw::Log::Warning(m_CurrentObject.Get()->Name + " was still carried; it is let go where it is");
  Detach();
  RestoreLayers(false);
  if (m_PlacingMode) SwitchPlacingOff();
  MakeCollidersSolid();
  MakeBodyDynamic();
  m_Carrying = false;
}

}  // namespace tillwick
