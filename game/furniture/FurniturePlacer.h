#pragma once
// The furniture placer: moves one fixture at a time as a hologram. A mode (plain furniture, a
// display, a rack, a checkout, the computer) hands it the fixture's FurniturePlacingMode and its
// surface tags and starts it; every frame the fixture slides toward the point under the crosshair
// (or, aimed into the air, the floor below the end of the ray), its heading snapped, never
// tilted. It goes down only where it overlaps nothing and stands on a surface it allows; the
// mode asks with PlaceFurniture and ends itself when that says yes.
//
//   placer->SetCurrentPlacingMode(placing);          // the fixture's component
//   placer->SetCurrentPlacingTag(placing->m_PlacingTag);
//   placer->StartPlacingMode();
//   ... onUse: if (placer->PlaceFurniture()) { save the pose, end the mode }
//   ... onRotate(cw): placer->Rotate(cw);  box up: placer->BoxUp();
#include <string>
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"
#include "game/core/PlacingMode.h"

namespace tw {
class Camera;
class Collider;
class FieldReader;
class GameObject;
class NavMeshObstacle;
class UIElement;
}  // namespace tw

namespace tillwick {

class FurniturePlacingMode;

class FurniturePlacer : public tw::Singleton<FurniturePlacer> {
 public:
  float m_MaxRaycastDistanceForward = 4.0f;
  float m_MaxRaycastDistanceDownward = 4.0f;
  float m_MovingObjectSmoothness = 0.25f;  // share of the remaining way per frame, 0..1
  float m_ScalingDownAnimationTime = 0.25f;
  float m_AngleSnapValue = 90.0f;
  HologramMaterial m_HologramMaterial;
  tw::LayerMask m_FurniturePlacingLayer = ~tw::Layers::MaskOf(tw::Layers::IGNORE_RAYCAST);
  // The on-screen controls shown while placing (place, rotate both ways, box up) and the place
  // button's icon, tinted green or red with the hologram.
  tw::GameObject* PlacementControls = nullptr;
  std::string m_PlaceBtnIconPath;

  void Configure(tw::FieldReader& f);

  void StartPlacingMode();
  void StopPlacingMode();
  // Puts the fixture down where it stands: true (placing over) when nothing overlaps it and it is
  // on an allowed surface; false (still placing) otherwise.
  bool PlaceFurniture();
  void Rotate(bool clockvise);
  // Stops placing and lets go of the fixture (it is being packed into its box).
  void BoxUp();

  FurniturePlacingMode* CurrentPlacingMode() const { return m_CurrentPlacingMode.Get(); }
  void SetCurrentPlacingMode(FurniturePlacingMode* mode);
  const std::vector<std::string>& CurrentPlacingTag() const { return m_CurrentPlacingTag; }
  void SetCurrentPlacingTag(std::vector<std::string> tags) { m_CurrentPlacingTag = std::move(tags); }
  float ScalingDownAnimationTime() const { return m_ScalingDownAnimationTime; }
  bool PlacingMode() const { return m_PlacingMode; }

  // The nearest multiple of the snap step (halves to the even one), as the hands snap.
  float NearestSnapAngle(float angle) const;
  // One placing step now (the frame does it in LateUpdate).
  void PlacingStep();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct LayerRecord {
    tw::Handle<tw::GameObject> Object;
    int Layer = 0;
  };
  void SetPlacingMode(bool value);
  void MoveToward(tw::Vec3 target);
  void TintPlaceButton();
  tw::Camera* MainCamera();

  tw::Handle<FurniturePlacingMode> m_CurrentPlacingMode;
  std::vector<std::string> m_CurrentPlacingTag;
  // Each object's own layer, taken once before any is changed: two colliders on one object must
  // not have the second remember "Ignore Raycast".
  std::vector<LayerRecord> m_CurrentObjectCollidersLayer;
  std::vector<tw::Handle<tw::Collider>> m_SwitchedOff;
  std::vector<tw::Handle<tw::NavMeshObstacle>> m_SwitchedOffObstacles;
  bool m_PlacingMode = false;
  tw::Camera* m_Camera = nullptr;
};

}  // namespace tillwick
