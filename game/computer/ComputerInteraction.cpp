#include "game/computer/ComputerInteraction.h"

#include "engine/runtime/Log.h"
#include "engine/input/Input.h"
#include "game/computer/Computer.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInteraction.h"

namespace tillwick {

void ComputerInteraction::Awake() {
  if (s_Instance && s_Instance != this) {
    // Its type stays unset, so the dispatcher never hands it the computer.
    m_Duplicate = true;
    tw::Log::Warning("A second ComputerInteraction switches itself off");
    SetEnabled(false);
    return;
  }
  s_Instance = this;
  Type = InteractactableType::COMPUTER;
}

void ComputerInteraction::OnDestroy() {
  if (s_Instance != this) return;
  onDestroyed.Invoke();
  s_Instance = nullptr;
}

void ComputerInteraction::SetInteractable(IInteractable* interactable) {
  Interaction::SetInteractable(interactable);
  m_Computer = tw::Handle<Computer>::InWorld(dynamic_cast<Computer*>(interactable));
}

void ComputerInteraction::OnEnable() {
  if (m_Duplicate) return;
  // After the handlers subscribed at start-up (the pause menu's): they see the player still at the
  // computer and leave the Escape to this mode, so one Escape only leaves the desktop.
  if (PlayerInteraction* p = PlayerInteraction::Instance()) {
    p->onCancel.Add(this, &ComputerInteraction::OnCancel);
    p->onUse.Add(this, &ComputerInteraction::OnUse);
    p->onRotate.Add(this, &ComputerInteraction::OnRotate);
  }
  // The desktop covers the HUD's hint corner: its side bar holds the hints while seated.
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance(); hints && !m_PlacingMode)
    hints->DockIn(m_HintDock);
  // While the computer is carried its own hints are up; the cancel hint would offer what cancel
  // does not do then.
  if (!m_PlacingMode) ShowDefaultHint();
}

void ComputerInteraction::OnDisable() {
  if (m_Duplicate) return;
  if (PlayerInteraction* p = PlayerInteraction::Instance()) {
    p->onCancel.RemoveAll(this);
    p->onUse.RemoveAll(this);
    p->onRotate.RemoveAll(this);
  }
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance()) {
    hints->Clear();
    hints->Undock();
  }
  onComputerInteractionStopped.Invoke();
}

void ComputerInteraction::ShowDefaultHint() {
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance()) hints->AddHint("Cancel", "Back");
}

void ComputerInteraction::SetPlacingMode(bool placing) {
  if (placing == m_PlacingMode) return;
  m_PlacingMode = placing;
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance()) {
    hints->Clear();
    // Carrying the computer, the desktop is down and the HUD's corner is free again.
    hints->DockIn(placing ? std::string() : m_HintDock);
    if (placing) {
      hints->AddHint("Use", "Place");
      hints->AddHint("Scroll", "Rotate");
    }
  }
  if (PlayerInteraction* p = PlayerInteraction::Instance()) p->onStartedMovingFurniture.Invoke(placing);
}

// While carried: use puts it down where the placer allows (a refused spot changes nothing).
void ComputerInteraction::OnUse(bool pressed) {
  if (!pressed || !m_PlacingMode) return;
  FurniturePlacer* placer = FurniturePlacer::Instance();
  Computer* computer = CurrentComputer();
  if (!placer || !computer || !placer->PlaceFurniture()) return;
  computer->PlaceComputer();
}

void ComputerInteraction::OnRotate(bool clockvise) {
  if (!m_PlacingMode) return;
  if (FurniturePlacer* placer = FurniturePlacer::Instance()) placer->Rotate(clockvise);
}

void ComputerInteraction::OnCancel() {
  if (m_PlacingMode) return;
  // Escape in a focused field only ends the edit (the dispatcher holds its keys then anyway).
  if (tw::Input* input = tw::Input::Current(); input && input->TextFocused()) return;
  Leave();
}

void ComputerInteraction::Leave() {
  if (Computer* computer = CurrentComputer()) computer->SetOpenPC(false);
  if (PlayerController* controller = PlayerController::Instance()) controller->EnableController(true, true);
  if (PlayerInteraction* p = PlayerInteraction::Instance())
    p->InteractionEnd(this);
  else
    SetEnable(false);
}

}  // namespace tillwick
