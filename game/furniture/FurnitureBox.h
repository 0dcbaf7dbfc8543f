#pragma once
// A flat-packed fixture: a cardboard box with the furniture's name printed on it. The player
// picks it up with a tap (the furniture-box mode then drives it), and can drop, throw, bin or
// sell it, or open it where the fixture should stand. Its record is the inventory's and the save
// game's; while it lies in the store its pose is written into it at every physics step. At rest
// (asleep or still, not in the hands, not opening) it gets no per-frame calls until it moves.
#include <memory>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "game/core/Interactable.h"
#include "game/core/SaveDataStock.h"

namespace tw {
class Collider;
class FieldReader;
class WorldText;
}  // namespace tw

namespace tillwick {

class FurnitureBox : public tw::Component, public IInteractable {
 public:
  // Where the furniture's name is printed (no world images exist: the name stands for the icon).
  tw::WorldText* m_ShelfIconImage = nullptr;
  BoxSize m_Size = BoxSize::_20x10x7;
  tw::Transform* m_Lid = nullptr;  // turned open by the opening, closed again by the reset
  tw::Vec3 m_LidOpenAngles{-110, 0, 0};
  tw::Vec3 m_PositionOffset{}, m_RotationOffset{};
  tw::Transform* m_FurnitureSpawnPosition = nullptr;
  float m_AnimationDuration = 0.35f;
  float m_ScalingDownTime = 0.3f;
  tw::Collider* m_Collider = nullptr;

  void Configure(tw::FieldReader& f);

  InteractactableType Type() const override { return InteractactableType::FURNITURE_BOX; }
  bool ContinousInteraction() const override { return true; }
  InteractionType GetInteractionType() const override { return InteractionType::INSTANT; }
  std::string InstantInteractionHint() const override { return "Pick Up"; }
  bool InstantInteract() override;

  // Takes the furniture in: its box size and name; a new box lists its record in the inventory.
  void Setup(int furnitureID, bool newBox);
  const std::shared_ptr<FurnitureBoxData>& Data() const { return m_Data; }
  // Adopts a saved record, moves to its pose and prints the furniture's name.
  void SetData(std::shared_ptr<FurnitureBoxData> data);
  int FurnitureID() const { return m_Data->FurnitureID; }
  // The lid opens, the box shrinks away and goes back to its pool.
  void OpenBox();
  void PickUp();
  // Back to a closed, solid, idle box of full size.
  void ResetBox();
  void SetIdle() { m_Data->FurnitureID = -1; }
  tw::Vec3 FurnitureSpawnPosition() const;
  bool Opening() const { return m_Opening; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void ShowName();
  void BackFromOutOfTheWorld();

  std::shared_ptr<FurnitureBoxData> m_Data = std::make_shared<FurnitureBoxData>();
  tw::Quat m_LidClosed = tw::Quat::Identity();
  bool m_Opening = false;
  // The transform version last written to the record (all ones: none yet).
  unsigned long m_RecordedPose = ~0ul;
};

}  // namespace tillwick
