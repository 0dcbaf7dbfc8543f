#pragma once
// The computer on its desk: using it sits the player at the desktop (ShopManager), holding the
// use button carries it elsewhere like furniture. Its pose is the save game's ComputerTransform:
// a new game (or an older save without a pose) takes the pose the scene gives it.
#include <memory>
#include <string>

#include "engine/runtime/GameObject.h"
#include "game/core/Interactable.h"
#include "game/core/SaveDataCommon.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class Computer : public tw::Component, public IInteractable {
 public:
  void Configure(tw::FieldReader& fields);

  // A view and a standing point of the desk, kept with the scene; nothing reads them.
  tw::Transform* m_PCCam = nullptr;
  tw::Transform* m_PlayerPosition = nullptr;

  InteractactableType Type() const override { return InteractactableType::COMPUTER; }
  bool ContinousInteraction() const override { return true; }
  InteractionType GetInteractionType() const override { return InteractionType::BOTH; }
  std::string InstantInteractionHint() const override { return "Interact"; }
  std::string HoldingInteractionHint() const override { return "Carry/Hold"; }
  std::string SecondInteractionHint() const override { return ""; }
  bool InstantInteract() override;
  bool HoldingInteract() override;
  bool CustomInteract() override { return false; }

  // The desktop shown (true) or hidden.
  bool OpenPC() const { return m_IsOpen; }
  void SetOpenPC(bool open);
  // The desktop's Back button: leaves exactly as the cancel key does; with the desktop shown by
  // its key (no one sitting at it), only hides it.
  void Back();
  // Starts carrying the computer with the furniture placer; false (the player stays free) when
  // the store has no furniture placer or the computer no placing component.
  bool StartPlacingMode();
  // Writes where the computer stands now into the saved pose and ends the carrying.
  void PlaceComputer();

  // The saved pose: the progression container's own ComputerTransform (a local one without a
  // save game).
  TransformData& SavedTransform();

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  bool m_IsOpen = false;
  TransformData m_LocalTransform;
};

}  // namespace tillwick
