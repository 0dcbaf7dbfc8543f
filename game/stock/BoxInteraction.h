#pragma once
// The player's mode while holding a product box: use opens it, and with the box open, holding use
// over a display slot moves units onto the slot one by one while holding take moves them back.
// Use at a rack slot puts the box on it, at a trash bin throws it away; T brings the placing hologram out (use drops it there,
// Escape takes it back), Y throws it, U closes it. Every refused move raises its warning.
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Tween.h"
#include "game/core/Interaction.h"

namespace tw {
class Camera;
class FieldReader;
}  // namespace tw

namespace tillwick {

class Box;
class DisplaySlot;
class Highlightable;
class RackSlot;
class TrashBin;

class BoxInteraction : public Interaction {
 public:
  float m_MaxRaycastDistance = 3.0f;
  // The slot, rack-slot and bin colliders and racked boxes (never units on shelves).
  tw::LayerMask m_BoxInteractionLayer = tw::Layers::Mask({"Default", "Interactable", "BoxInteractable"});
  float m_ProductInteractionInterval = 0.15f;
  float m_MinTimeToStartPlacingAfterOpeningBox = 0.5f;

  void Configure(tw::FieldReader& f);
  void SetInteractable(IInteractable* interactable) override;

  Box* CurrentBox() const { return m_Box.Get(); }
  bool PlacingMode() const { return m_PlacingMode; }
  // True once the box has been open long enough to place from.
  bool IsBoxOpen() const { return m_IsBoxOpen; }
  bool HoldingUse() const { return m_holdingUse; }
  bool HoldingTake() const { return m_holdingTake; }
  DisplaySlot* CurrentDisplaySlot() const { return m_CurrentDisplaySlot.Get(); }
  TrashBin* CurrentTrashBin() const { return m_CurrentTrashBin.Get(); }
  RackSlot* CurrentRackSlot() const { return m_CurrentRackSlot.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnUse(bool pressed);
  void OnTake(bool pressed);
  void OnDrop();
  void OnCancel();
  void OnThrow();
  void OnClose();
  void OnRotate(bool clockvise);

  void Aim();
  void ClearAim();
  void PlaceProduct();
  void TakeProduct();
  void ThrowToBin();
  void PutOnRack();
  void OpenBox();
  void CloseBox();

  void DefaultHints();
  void OpenCloseHints();
  void PlacingHints();
  // The box has left the hands: the mode ends with no outline and no hints.
  void Finish();
  void CancelOpenTimer();

  tw::Handle<Box> m_Box;
  bool m_HoldsBox = false;  // a box was taken up and has not left the hands through this mode
  bool m_PlacingMode = false;
  bool m_holdingUse = false;
  bool m_holdingTake = false;
  bool m_IsBoxOpen = false;
  // Game-time stamps of the last attempts; -1 before the first.
  double m_lastPlaceTime = -1;
  double m_lastTakeTime = -1;
  tw::Handle<DisplaySlot> m_CurrentDisplaySlot;
  tw::Handle<TrashBin> m_CurrentTrashBin;
  tw::Handle<RackSlot> m_CurrentRackSlot;
  tw::Handle<Highlightable> m_Highlight;
  tw::Camera* m_MainCamera = nullptr;
  tw::RaycastHit m_Hit;
  tw::Vec3 m_RayOrigin{}, m_RayDirection{0, 0, 1};
  // Sets m_IsBoxOpen once the lid has been up long enough.
  tw::TweenPtr m_OpenTimer;
};

}  // namespace tillwick
