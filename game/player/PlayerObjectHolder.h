#pragma once
// The player's hands. A carried object (a product box, a furniture box) leaves the physics world:
// its colliders turn into triggers, its body goes kinematic, it moves onto "Ignore Raycast" so the
// player's rays pass through it, and it rides at the hold point in front of the camera. Brought
// out, it becomes a hologram that follows the crosshair over floors, walls and fixtures, lies flat
// on gentle surfaces, snaps its heading, and goes down only where it overlaps nothing. Dropped or
// thrown, it gets its layers, colliders and body back.
//
// The carrying modes (box, furniture box) drive it; docs/holding.md says how.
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
class Rigidbody;
}  // namespace tw

namespace tillwick {

class PlayerObjectHolder : public tw::Singleton<PlayerObjectHolder> {
 public:
  // Seconds the move into the hands takes (position and rotation alike).
  static constexpr float kCarryDuration = 0.3f;

  tw::Transform* m_ObjectHolder = nullptr;  // the hold point, a child of the camera
  float m_MaxDistance = 3.0f;
  float m_MaxVerticleAngleAllowed = 30.0f;
  float m_AngleSnapValue = 90.0f;
  float m_MovingObjectSmoothness = 0.25f;
  HologramMaterial m_HologramMaterial;
  // Every layer but "Ignore Raycast" unless authored: the hologram must never find itself.
  tw::LayerMask m_PlacingLayer = ~tw::Layers::MaskOf(tw::Layers::IGNORE_RAYCAST);

  // Start carrying: the object rides at the hold point, offset by positionOffset (local
  // position) and rotationOffset (local Euler angles).
  void HoldObject(tw::GameObject* object, tw::Vec3 positionOffset, tw::Vec3 rotationOffset);
  // Brings the hologram out; it follows the crosshair from the next placing update on.
  void StartPlacingMode();
  // Puts the object down where the hologram stands; false when the spot is taken, when the
  // hologram is not out on a surface, or when nothing is carried.
  bool DropObject();
  // Takes the hologram back into the hands.
  void CancelPlacingMode();
  // Throws the carried object along the view; false (and it stays in the hands) when it overlaps
  // something, or it cannot be thrown.
  bool ThrowObject();
  // Gets the object ready for the bin: its own layer back (its children stay on
  // "Ignore Raycast"); the caller returns it to its pool.
  void ThrowObjectToBin();
  // Gets the object ready for a rack slot: its own layer back and its colliders solid; the
  // caller parents it to the slot.
  void PlaceBoxToRack();
  // Turns the hologram one snap step.
  void Rotate(bool clockvise);

  // a / m_AngleSnapValue rounded to the nearest integer, halves to the even one, times the
  // step. A heading a hair from a half (as Euler angles read back) counts as the half.
  float NearestSnapAngle(float angle) const;

  // Held since the last HoldObject and not dropped, thrown, binned or racked since.
  bool Carrying() const;
  // The last object picked up, kept after it leaves the hands until the next pick-up.
  tw::GameObject* CurrentObject() const { return m_CurrentObject.Get(); }
  bool PlacingModeOn() const { return m_PlacingMode; }
  // The hologram is out and stands where the placing ray met a surface.
  bool OnSurface() const { return m_PlacingMode && m_OnSurface; }
  IPlacingMode* CurrentPlacingMode() const { return m_CurrentPlacingMode.Get(); }
  // Slope of the last surface hit, in degrees.
  float SurfaceAngle() const { return m_Angle; }
  tw::Vec3 PositionOffset() const { return m_PositionOffset; }
  tw::Vec3 RotationOffset() const { return m_RotationOffset; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct LayerRecord {
    tw::Handle<tw::GameObject> Object;
    int Layer = 0;
  };
  tw::Camera* MainCamera();
  void MoveToCarryingPosition();
  void UpdatePlacing();
  void Detach();
  void RestoreLayers(bool rootOnly);
  void MakeCollidersSolid();
  void MakeBodyDynamic();
  void SwitchPlacingOff();
  void LogMissingPlacingMode() const;
  // Lets go of the object where it is (a new pick-up while one is still carried).
  void ReleaseInPlace();

  tw::Handle<tw::GameObject> m_CurrentObject;
  bool m_Carrying = false;
  tw::Camera* m_Camera = nullptr;
  tw::Handle<IPlacingMode> m_CurrentPlacingMode;
  bool m_PlacingMode = false;
  bool m_OnSurface = false;
  // Each object's own layer at pick-up (a box keeps its units on "Ignore Raycast" on purpose).
  std::vector<LayerRecord> m_CurrentObjectsLayer;
  // The colliders that were solid at pick-up; authored triggers stay triggers.
  std::vector<tw::Handle<tw::Collider>> m_MadeTriggers;
  float m_Angle = 0;
  tw::Vec3 m_PositionOffset{}, m_RotationOffset{};
  tw::Handle<tw::Rigidbody> m_Rigidbody;
};

}  // namespace tillwick
