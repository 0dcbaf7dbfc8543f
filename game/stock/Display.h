#pragma once
// A display on the shop floor (a shelf, fridge, freezer or crate stand): its model's type and
// furniture identifier, its slots in hierarchy order and its saved record, whose slot list is the
// slots' own count data. Its template is built from the furniture's look (DisplayTemplates.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/core/CatalogueEnums.h"
#include "game/core/Interactable.h"
#include "game/core/SaveDataStock.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class DisplaySlot;

class Display : public tw::Component, public IInteractable {
 public:
  void Configure(tw::FieldReader& fields);

  // Template values.
  tillwick::DisplayType m_Type = tillwick::DisplayType::SHELF;
  int m_ID = -1;

  InteractactableType Type() const override { return InteractactableType::DISPLAY; }
  bool ContinousInteraction() const override { return true; }
  InteractionType GetInteractionType() const override { return InteractionType::HOLD; }
  std::string HoldingInteractionHint() const override { return "Carry/Hold"; }
  // False (logged, the player stays free) without a placing component or a placer to move it.
  bool HoldingInteract() override;

  tillwick::DisplayType DisplayType() const { return m_Type; }
  int ID() const { return m_ID; }

  // The record: the loaded one when it lists slots, else one made now from the slots' own count
  // data, the current pose and the model's identifier (kept from then on).
  std::shared_ptr<DisplayData> Data();
  // Adopts a loaded record and shows it.
  void SetData(std::shared_ptr<DisplayData> data);
  bool HasData() const { return m_DisplayData != nullptr; }

  // A slot other than the last one, at random; the only slot of a one-slot display; none
  // without slots.
  DisplaySlot* RandomSlot();
  const std::vector<DisplaySlot*>& Slots();
  // This display's slots labelled for the product that hold nothing, in slot order.
  std::vector<DisplaySlot*> LabeledEmptySlots(int productID);
  // Whether any slot holds a unit (a stocked display cannot be packed).
  bool HasProduct();

  void EnablePriceTagColliders(bool enable);
  void EnableLabelColliders(bool enable);

  // Puts the record's pose and slots on the display. A record listing more slots than the model
  // has keeps the extras (they stay in the save) without showing them; one listing fewer is
  // padded, so what the player puts on the new slots is saved too.
  void Initialize();
  // Standing again after a move: the record takes the pose, the labelled slots are listed again,
  // tags and labels collide again.
  void Place();
  // Picked up to move: its slots leave the registry, tags and labels stop taking the crosshair,
  // customers may walk where it stood, and the dispatcher's onDisplayMoved is raised.
  void StartPlacingMode();
  // Packs it away; refused (the "display has product" warning) while any slot holds a unit.
  bool BoxUp();
  // Leaves the store: the record goes, it shrinks away and returns to the pool emptied.
  void Despawn();
  void SetObstacleEnabled(bool enabled);
  void RemoveFromDisplayManagerWhileCarrying();
  void AddBackToDisplayManagerAfterPlaced();
  // Before it goes back to the pool: no record, no units, every slot fresh and unlisted, so the
  // next display taken from the pool starts empty.
  void ResetForPool();

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  void CollectSlots();

  std::shared_ptr<DisplayData> m_DisplayData;
  std::vector<DisplaySlot*> m_DisplaySlots;
  bool m_SlotsCollected = false;
  bool m_Despawning = false;
};

}  // namespace tillwick
