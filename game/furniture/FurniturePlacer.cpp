// The furniture placer: starting and stopping, the placing step with its two rays, snapping,
// rotating and putting down.
#include "game/furniture/FurniturePlacer.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Renderables.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIImage.h"
#include "game/player/PlayerFields.h"
#include "game/furniture/FurniturePlacingMode.h"

namespace tillwick {

void FurniturePlacer::Configure(tw::FieldReader& f) {
  f.Read("m_MaxRaycastDistanceForward", m_MaxRaycastDistanceForward);
  f.Read("m_MaxRaycastDistanceDownward", m_MaxRaycastDistanceDownward);
  f.Read("m_MovingObjectSmoothness", m_MovingObjectSmoothness);
  f.Read("m_ScalingDownAnimationTime", m_ScalingDownAnimationTime);
  f.Read("m_AngleSnapValue", m_AngleSnapValue);
  ReadHologramMaterial(f, "m_HologramMaterial", m_HologramMaterial);
  ReadLayerMask(f, "m_FurniturePlacingLayer", m_FurniturePlacingLayer);
  f.Read("PlacementControls", PlacementControls);
  f.Read("PlaceBtnIcon", m_PlaceBtnIconPath);
}

void FurniturePlacer::Awake() {
  m_Camera = tw::Camera::Main(*GetScene());
  if (PlacementControls) PlacementControls->SetActive(false);
}

// The camera is cached once found. While the pointer is null each call looks again, so a scene
// that had no main camera when Awake ran can still supply one later.
tw::Camera* FurniturePlacer::MainCamera() {
  if (!m_Camera) m_Camera = tw::Camera::Main(*GetScene());
  return m_Camera;
}

// Kept as a handle rather than a raw pointer, so users must fetch it through CurrentPlacingMode
// and be ready for null.
void FurniturePlacer::SetCurrentPlacingMode(FurniturePlacingMode* mode) {
  m_CurrentPlacingMode = tw::Handle<FurniturePlacingMode>::InWorld(mode);
}

void FurniturePlacer::SetPlacingMode(bool value) {
  m_PlacingMode = value;
  if (PlacementControls) PlacementControls->SetActive(value);
}

// Divides by the step, rounds to a whole number of steps and multiplies back. A step of 0 turns
// snapping off and also avoids the division by zero. With a step of 90, an angle of 100 gives q =
// 1.11 and so 90; 45 gives 0.5, whose even neighbour is 0; 135 gives 1.5, which goes up to 180.
float FurniturePlacer::NearestSnapAngle(float angle) const {
  if (m_AngleSnapValue == 0) return angle;
  double q = double(angle) / double(m_AngleSnapValue);
  double below = std::floor(q);
  double steps;
  // The tolerance catches quotients that float error has pushed slightly off an exact half;
  // without it 45 degrees could snap either way from one frame to the next.
  if (std::fabs(q - below - 0.5) < 1e-4)
    steps = std::fmod(below, 2.0) == 0 ? below : below + 1;  // a half: the even neighbour
  else
    steps = std::round(q);
  return float(steps * double(m_AngleSnapValue));
}

// Does nothing if placing is already on. A second run would record the changed layers and the
// switched-off colliders as the fixture's normal state.
void FurniturePlacer::StartPlacingMode() {
  if (m_PlacingMode) return;
  FurniturePlacingMode* placing = CurrentPlacingMode();
  SetPlacingMode(true);
  m_CurrentObjectCollidersLayer.clear();
  m_SwitchedOff.clear();
  m_SwitchedOffObstacles.clear();
  if (!placing) return;
  std::vector<tw::Collider*> solids;
  for (tw::Collider* c : placing->m_PhysicalColliders)
    if (c && c->InWorld()) solids.push_back(c);
  // All layers are recorded in this loop before the next one changes any, one record per object
  // however many colliders it carries.
  for (tw::Collider* c : solids) {
    tw::GameObject* o = c->GetGameObject();
    bool known = std::any_of(m_CurrentObjectCollidersLayer.begin(), m_CurrentObjectCollidersLayer.end(),
                             [o](const LayerRecord& r) { return r.Object.Get() == o; });
    if (!known) m_CurrentObjectCollidersLayer.push_back({tw::Handle<tw::GameObject>(o), o->Layer});
  }
  for (tw::Collider* c : solids) {
    // Only colliders that were enabled are remembered, so StopPlacingMode does not switch on one
    // that was already off before placing. The obstacles below follow the same rule.
    if (c->Enabled()) {
      c->SetEnabled(false);
      m_SwitchedOff.emplace_back(c);
    }
    c->GetGameObject()->Layer = tw::Layers::IGNORE_RAYCAST;
  }
  // Customers walk round the fixture where it stands, not where it floats: no re-stamping of the
  // mesh every frame while it moves.
  for (tw::NavMeshObstacle* o : placing->Furniture()->GetComponentsInChildren<tw::NavMeshObstacle>())
    if (o->Enabled()) {
      o->SetEnabled(false);
      m_SwitchedOffObstacles.emplace_back(o);
    }
  // One step runs before the fixture turns into a hologram, so its position and surface state
  // already come from the current aim when its overlap trigger is switched on.
  PlacingStep();
  placing->PlacingMode(true, &m_HologramMaterial);
}

// Undoes the collider, layer and obstacle changes of StartPlacingMode. Objects whose handle no
// longer resolves are skipped. It leaves the hologram and m_CurrentPlacingMode alone, so
// PlaceFurniture and BoxUp end those themselves.
void FurniturePlacer::StopPlacingMode() {
  if (!m_PlacingMode) return;
  SetPlacingMode(false);
  for (const auto& h : m_SwitchedOff)
    if (tw::Collider* c = h.Get()) c->SetEnabled(true);
  for (const LayerRecord& r : m_CurrentObjectCollidersLayer)
    if (tw::GameObject* o = r.Object.Get()) o->Layer = r.Layer;
  for (const auto& h : m_SwitchedOffObstacles)
    if (tw::NavMeshObstacle* o = h.Get()) o->SetEnabled(true);
  m_SwitchedOff.clear();
  m_SwitchedOffObstacles.clear();
  m_CurrentObjectCollidersLayer.clear();
}

// Availability is asked first, while the placing trigger is still on and the overlap state is
// live. Once that passes, physics is restored, the hologram ends and the fixture is let go. On
// false nothing has changed and the player can go on aiming.
bool FurniturePlacer::PlaceFurniture() {
  FurniturePlacingMode* placing = CurrentPlacingMode();
  if (!m_PlacingMode || !placing || !placing->AvailablePosition()) return false;
  StopPlacingMode();
  placing->PlacingMode(false, nullptr);
  m_CurrentPlacingMode = {};
  return true;
}

// Unlike PlaceFurniture it asks for no free position, and it still switches the mode off when the
// fixture is gone.
void FurniturePlacer::BoxUp() {
  FurniturePlacingMode* placing = CurrentPlacingMode();
  StopPlacingMode();
  if (placing) placing->PlacingMode(false, nullptr);
  m_CurrentPlacingMode = {};
}

void FurniturePlacer::Rotate(bool clockvise) {
  FurniturePlacingMode* placing = CurrentPlacingMode();
  if (!m_PlacingMode || !placing) return;
  tw::Transform& t = placing->Furniture()->GetTransform();
  tw::Vec3 e = t.LocalEulerAngles();
  // Snapping the sum keeps the heading on a multiple even if it started between two: with a step
  // of 90, 100 turned clockwise is 190 and becomes 180.
  e.y = NearestSnapAngle(e.y + (clockvise ? m_AngleSnapValue : -m_AngleSnapValue));
  t.SetLocalEulerAngles(e);
}

// After the view has turned this frame, so the fixture sits under this frame's crosshair.
void FurniturePlacer::LateUpdate() {
  // At a time scale of 0 the step is skipped, because MoveToward advances per call and the fixture
  // would otherwise keep sliding during a pause.
  if (m_PlacingMode && CurrentPlacingMode() && tw::Time::TimeScale() > 0) PlacingStep();
}

void FurniturePlacer::TintPlaceButton() {
  FurniturePlacingMode* placing = CurrentPlacingMode();
  if (!placing) return;
  if (auto* icon = dynamic_cast<tw::UIImage*>(FindUI(m_PlaceBtnIconPath))) {
    tw::Color c = placing->HologramColor();
    // Alpha is fixed at 1 so the icon stays opaque whatever the hologram's own alpha is.
    icon->Tint = {c.r, c.g, c.b, 1};
  }
}

// Requires a current fixture; PlacingStep checks that before calling.
void FurniturePlacer::MoveToward(tw::Vec3 target) {
  tw::Transform& t = CurrentPlacingMode()->Furniture()->GetTransform();
  // Covers a share of the remaining way per call. At 0.25 and a target 4 units off, the fixture
  // has gone 1, then 1.75, then 2.31. The clamp keeps a larger setting from overshooting.
  t.SetPosition(t.Position() + (target - t.Position()) * std::clamp(m_MovingObjectSmoothness, 0.0f, 1.0f));
  tw::Vec3 e = t.LocalEulerAngles();
  e.y = NearestSnapAngle(e.y);
  t.SetLocalEulerAngles(e);
}

void FurniturePlacer::PlacingStep() {
  FurniturePlacingMode* placing = CurrentPlacingMode();
  tw::Camera* camera = MainCamera();
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  if (!placing || !camera || !world) return;
  TintPlaceButton();
  tw::Transform& view = camera->GetTransform();
  tw::Vec3 origin = view.Position();
  tw::Vec3 forward = view.Forward().Normalized();
  // The fixture's own colliders are on "Ignore Raycast" while it moves; never aim at them.
  tw::LayerMask mask = m_FurniturePlacingLayer & ~tw::Layers::MaskOf(tw::Layers::IGNORE_RAYCAST);
  // Floors are triggers on their own layer, so nothing walks on or bumps into them.
  tw::RaycastHit hit;
  bool found = world->Raycast(origin, forward, m_MaxRaycastDistanceForward, mask, true, hit);
  if (!found) {
    tw::Vec3 end = origin + forward * m_MaxRaycastDistanceForward;
    const auto& tags = m_CurrentPlacingTag;
    bool floorPiece = std::find(tags.begin(), tags.end(), "Floor") != tags.end() ||
                      std::find(tags.begin(), tags.end(), "Storage Floor") != tags.end();
    // Pieces that may stand on a floor look for it below the end of the forward ray; the others
    // look upward. With both distances at 4, the second ray starts 4 units ahead of the camera and
    // reaches 4 more.
    tw::Vec3 probe = floorPiece ? tw::Vec3::Down() : tw::Vec3::Up();
    found = world->Raycast(end, probe, m_MaxRaycastDistanceDownward, mask, true, hit);
    if (!found) {
      // Neither ray hit anything, so the fixture floats at the end of the forward ray, shifted by
      // its offset, and cannot be put down there.
      MoveToward(end + placing->m_PositionOffset);
      placing->SetPlacedOnCorrectSurface(false);
      return;
    }
  }
  // The conditional yields a temporary string, which the const reference keeps alive to the end of
  // the function. A hit without an object gives an empty tag.
  const std::string& tag = hit.Object ? hit.Object->Tag : std::string();
  bool allowed = std::find(m_CurrentPlacingTag.begin(), m_CurrentPlacingTag.end(), tag) != m_CurrentPlacingTag.end();
  // On an allowed surface the fixture heads for the exact hit point; the offset is added only
  // where the tag is not listed.
  MoveToward(allowed ? hit.Point : hit.Point + placing->m_PositionOffset);
  placing->SetPlacedOnCorrectSurface(allowed);
}

}  // namespace tillwick
