#pragma once
// A placed plain piece of furniture (a fern, a bench, a sign): held with the use button, it is
// moved with the furniture placer or packed back into its box. Its record is the registry's and
// the save game's; its pose is written into it at every physics step.
#include <memory>
#include <string>

#include "engine/runtime/GameObject.h"
#include "game/core/Interactable.h"
#include "game/core/SaveDataStock.h"

namespace tillwick {

class FurniturePlacingMode;

class Furniture : public tw::Component, public IInteractable {
 public:
  FurniturePlacingMode* m_PlacingMode = nullptr;  // the one on this object when not set
  int ID = -1;                                    // its FurnitureSO, set on the template

  InteractactableType Type() const override { return InteractactableType::FURNITURE; }
  bool ContinousInteraction() const override { return true; }
  InteractionType GetInteractionType() const override { return InteractionType::HOLD; }
  std::string HoldingInteractionHint() const override { return "Carry/Hold"; }
  // False (logged, the player stays free) for a piece without a placing component: nothing could
  // move it.
  bool HoldingInteract() override;

  // Its record; a new one (its ID, where it stands now) when it has none or an unset one.
  const std::shared_ptr<FurnitureData>& Data();
  // Adopts a saved record and moves to its pose.
  void SetData(std::shared_ptr<FurnitureData> data);
  // Shrinks away over the placer's time, then goes back to its pool; it leaves the registry.
  void Despawn();
  bool Despawning() const { return m_Despawning; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void WritePose();

  std::shared_ptr<FurnitureData> m_Data;
  bool m_Despawning = false;
};

}  // namespace tillwick
