#include "game/stock/DisplayInteraction.h"

#include "engine/runtime/Audio.h"
#include "engine/runtime/Log.h"
#include "game/core/IDManager.h"
#include "game/furniture/FurnitureBox.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInteraction.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"

namespace tillwick {

void DisplayInteraction::Awake() { Type = InteractactableType::DISPLAY; }

void DisplayInteraction::SetInteractable(IInteractable* interactable) {
  Interaction::SetInteractable(interactable);
  m_Display = tw::Handle<Display>::InWorld(dynamic_cast<Display*>(interactable));
}

void DisplayInteraction::OnEnable() {
  PlayerInteraction* p = PlayerInteraction::Instance();
  FurniturePlacer* placer = FurniturePlacer::Instance();
  Display* display = CurrentDisplay();
  FurniturePlacingMode* placing = display ? display->GetGameObject()->GetComponent<FurniturePlacingMode>() : nullptr;
  if (!p || !placer || !placing) {
    // Nothing to move it with: the player stays free rather than holding nothing.
    if (display && !placing) tw::Log::Warning(display->GetGameObject()->Name + " doesn't have FurniturePlacingMode");
    End();
    return;
  }
  p->onUse.Add(this, &DisplayInteraction::OnUse);
  p->onRotate.Add(this, &DisplayInteraction::OnRotate);
  p->onClose.Add(this, &DisplayInteraction::OnClose);
  placer->SetCurrentPlacingTag(placing->m_PlacingTag);
  placer->SetCurrentPlacingMode(placing);
  placer->StartPlacingMode();
  display->StartPlacingMode();
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance()) {
    hints->Clear();
    hints->AddHint("Use", "Place");
    hints->AddHint("Scroll", "Rotate");
    hints->AddHint("Close", "BoxUp");
  }
  m_Moving = true;
  p->onStartedMovingFurniture.Invoke(true);
}

void DisplayInteraction::OnDisable() {
  if (PlayerInteraction* p = PlayerInteraction::Instance()) {
    p->onUse.RemoveAll(this);
    p->onRotate.RemoveAll(this);
    p->onClose.RemoveAll(this);
    if (m_Moving) p->onStartedMovingFurniture.Invoke(false);
  }
  m_Moving = false;
}

void DisplayInteraction::End() {
  if (PlayerInteraction* p = PlayerInteraction::Instance())
    p->InteractionEnd(this);
  else
    SetEnable(false);
}

void DisplayInteraction::OnUse(bool pressed) {
  if (!pressed) return;
  FurniturePlacer* placer = FurniturePlacer::Instance();
  Display* display = CurrentDisplay();
  if (!placer || !display || !placer->PlaceFurniture()) return;
  display->Place();
  // A display fresh out of its box joins the store here; a moved one is already listed.
  if (DisplayManager* manager = DisplayManager::Instance()) manager->AddDisplay(display);
  End();
  tw::Audio::Get().PlayEffect("DroppingBox");
}

void DisplayInteraction::OnRotate(bool clockvise) {
  if (FurniturePlacer* placer = FurniturePlacer::Instance()) placer->Rotate(clockvise);
}

// Packs it up: the display shrinks away and its box is in the hands at once. A stocked display
// only warns and goes on being placed. The box is made before the display goes, so a display
// whose box cannot be made stays out rather than vanishing.
void DisplayInteraction::OnClose() {
  Display* display = CurrentDisplay();
  FurniturePlacer* placer = FurniturePlacer::Instance();
  BoxGenerator* boxes = BoxGenerator::Instance();
  PlayerInteraction* p = PlayerInteraction::Instance();
  IDManager* ids = IDManager::Instance();
  if (!display || !placer || !boxes || !p || !ids) return;
  if (display->HasProduct()) {
    display->BoxUp();  // refuses with the warning
    return;
  }
  tw::Quat facing = tw::Quat::Identity();
  if (PlayerController* player = PlayerController::Instance()) {
    tw::Vec3 f = player->GetTransform().Forward();
    f.y = 0;
    if (f.SqrLength() > 1e-6f) facing = tw::Quat::LookRotation(-f.Normalized());
  }
  int id = display->ID();
  FurnitureBox* box = boxes->SpawnBox(ids->FurnitureSO(id), display->GetTransform().Position(), facing);
  if (!box) return;
  placer->BoxUp();
  display->BoxUp();
  End();
  box->Setup(id, true);
  p->SetCurrentInteractable(box);
  p->Interact(false, false);
}

}  // namespace tillwick
