#pragma once
// A storage rack in the back room: levels of slots that stack closed product boxes, its
// furniture identifier and its saved record, whose slot list is the slots' own data. It is moved
// and packed like a display. Its template is built from the furniture's look (RackTemplates.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/core/Interactable.h"
#include "game/core/SaveDataStock.h"

namespace tw {
class FieldReader;
class ShapeRenderer;
}  // namespace tw

namespace tillwick {

class FurniturePlacingMode;
class Highlightable;
class RackSlot;

class Rack : public tw::Component, public IInteractable {
 public:
  void Configure(tw::FieldReader& fields);

  // Template values.
  Highlightable* m_Highlightable = nullptr;  // the whole rack, its boxes included
  int m_ID = -1;

  InteractactableType Type() const override { return InteractactableType::RACK; }
  bool ContinousInteraction() const override { return true; }
  InteractionType GetInteractionType() const override { return InteractionType::HOLD; }
  std::string HoldingInteractionHint() const override { return "Carry/Hold"; }
  // False (logged, the player stays free) without a placing component or a placer to move it.
  bool HoldingInteract() override;

  FurniturePlacingMode* PlacingMode() const;
  int ID() const { return m_ID; }
  // The record: the loaded one when it lists slots, else one made now from the slots' own data,
  // the current pose and the model's identifier (kept from then on).
  std::shared_ptr<RackData> Data();
  // Adopts a loaded record and shows it.
  void SetData(std::shared_ptr<RackData> data);
  bool HasData() const { return m_RackData != nullptr; }
  // Every slot below the rack, inactive ones included, in hierarchy order (a copy).
  std::vector<RackSlot*> RackSlots();
  const std::vector<RackSlot*>& Slots();
  // Whether any slot holds a box, empty ones included (such a rack is not packed).
  bool HasBox();

  void EnableBoxColliders(bool enable);
  // Puts the record's pose and slots on the rack. Boxes of slots the model lacks are set down
  // loose beside it; a record with fewer slots than the model is padded.
  void Initialize();
  void RemoveFromRackManagerWhileCarrying();
  void AddBackToRackManagerAfterPlaced();
  // Picked up to move: out of the manager, its slots unlisted, its boxes' colliders off.
  void StartPlacingMode();
  // Nothing to do on the rack itself: packing is the moving mode's.
  void BoxUp() {}
  // Standing again: the record takes the pose, the slots are listed, the boxes collide again.
  void Place();
  // Shrinks away and returns to the pool, emptied.
  void Despawn();
  void AddOrRemoveRenderer(const std::vector<tw::ShapeRenderer*>& renderers, bool add);
  // Before it goes back to the pool: no record, every slot fresh and unlisted.
  void ResetForPool();

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  void CollectSlots();
  void SetObstacleEnabled(bool enabled);
  // The boxes of a saved slot the model lacks become loose boxes beside the rack.
  void SetDownLoose(RackSlotData& extra, int& placed);

  std::shared_ptr<RackData> m_RackData;
  std::vector<RackSlot*> m_RackSlots;
  bool m_SlotsCollected = false;
  bool m_Despawning = false;
};

}  // namespace tillwick
