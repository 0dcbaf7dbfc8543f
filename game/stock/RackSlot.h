#pragma once
// One level bay of a storage rack: a stack of closed product boxes of one box model and one
// product (or only empty boxes), laid out by the model's rack grid, with a label on the front lip
// showing the product and the units in all its boxes. Using the slot hands its top box to the
// player. Its saved data is the very RackSlotData object of the rack's record: while a box is on
// the slot its record lives there and not in the inventory's box list. A labelled slot is listed
// under its product in the rack manager's registry while its rack stands.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Tween.h"
#include "game/core/Interactable.h"
#include "game/core/SaveDataStock.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class Box;
class BoxSO;
class Highlightable;
class Label;
class Rack;

class RackSlot : public tw::Component, public IInteractable {
 public:
  // Seconds a box put on the slot keeps its collider off (real time), so it does not knock its
  // neighbours while it slides in.
  static constexpr float kColliderDelay = 0.3f;

  void Configure(tw::FieldReader& fields);

  // Template values.
  Highlightable* m_Highlightable = nullptr;  // outlines the slot and its boxes
  tw::Transform* m_InteractionPosition = nullptr;
  tillwick::Label* m_Label = nullptr;

  InteractactableType Type() const override { return InteractactableType::SLOT; }
  bool ContinousInteraction() const override { return false; }
  InteractionType GetInteractionType() const override { return InteractionType::INSTANT; }
  std::string InstantInteractionHint() const override { return "Pick Up"; }
  // Hands the top box to the player; false when the slot holds none.
  bool InstantInteract() override;

  // Whether the boxes reach the model's boxes per slot (false without boxes).
  bool Full() const;
  int CurrentBoxID() const { return m_Data->BoxID; }
  int ProductID() const { return m_Data->ProductID; }
  int BoxCount() const { return m_Data->BoxCount(); }
  int TotalProductCount() const { return m_Data->TotalProductCount(); }
  bool HasBox() const { return m_Data->BoxCount() > 0; }
  bool HasLabel() const { return m_Data->ProductID > 0; }
  bool HasProduct() const { return m_Data->TotalProductCount() > 0; }
  const std::shared_ptr<RackSlotData>& Data() const { return m_Data; }
  // Adopts slot data (a loaded record's) and builds its boxes.
  void SetData(std::shared_ptr<RackSlotData> data);
  const std::vector<Box*>& Boxes() const { return m_Boxes; }
  tillwick::Rack* Rack() const { return m_Rack; }

  // Where a restocker stands to work the slot, facing it.
  tw::Vec3 InteractionPosition() const;
  tw::Quat InteractionRotation() const;

  // Switches the solid colliders of every box on the slot.
  void EnableBoxColliders(bool enable);
  // Builds the boxes of the data's records on their places and lists the slot.
  void Initialize();
  // Puts a box (already racked by the caller, who checked product, model and room) on top of the
  // stack: the first box decides the slot's product and model.
  void AddBox(int boxID, Box* box);
  // The top box, off the slot and its record back in the inventory; none when the slot is empty.
  Box* TakeBoxFromRack();
  void SetLabel();
  // The player clears the label (only a slot without units allows it): the slot is unlabelled.
  bool ClearLabel();
  void RemoveFromRackManagerWhileCarrying();
  void AddBackToRackManagerAfterPlaced();
  // The boxes' records take the poses they stand in (after the rack moved).
  void WriteBoxPoses();
  // The box model of the slot's boxes; none when BoxID names none.
  const tillwick::BoxSO* BoxModel() const;
  // Before its rack goes back to the pool: boxes pooled, fresh data, label hidden, unlisted.
  void ResetForPool();

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Register(int productID);
  void Unregister(int productID);
  void AddToHighlights(Box* box, bool add);
  void CancelColliderEnabler();
  static void WriteBoxPose(Box* box);
  // A saved BoxID that names no model (or -1 with boxes on the slot) takes its first box's size.
  void GuardBoxModel();

  std::vector<Box*> m_Boxes;
  std::shared_ptr<RackSlotData> m_Data = std::make_shared<RackSlotData>();
  tw::TweenPtr m_ColliderEnabler;
  Box* m_EnablingBox = nullptr;
  tillwick::Rack* m_Rack = nullptr;
  // The model looked up for m_CachedBoxID: restockers ask every slot whether it is full.
  mutable const tillwick::BoxSO* m_CachedBoxSO = nullptr;
  mutable int m_CachedBoxID = -1;
};

}  // namespace tillwick
