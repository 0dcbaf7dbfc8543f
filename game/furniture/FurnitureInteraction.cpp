#include "game/furniture/FurnitureInteraction.h"

#include "engine/runtime/Audio.h"
#include "engine/runtime/Log.h"
#include "game/core/IDManager.h"
#include "game/furniture/FurnitureBox.h"
#include "game/furniture/Furniture.h"
#include "game/furniture/FurnitureManager.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInteraction.h"
#include "game/stock/BoxGenerator.h"

namespace tillwick {

void FurnitureInteraction::Awake() { Type = InteractactableType::FURNITURE; }

void FurnitureInteraction::SetInteractable(IInteractable* interactable) {
  Interaction::SetInteractable(interactable);
  m_Furniture = tw::Handle<Furniture>::InWorld(dynamic_cast<Furniture*>(interactable));
}

void FurnitureInteraction::OnEnable() {
  PlayerInteraction* p = PlayerInteraction::Instance();
  FurniturePlacer* placer = FurniturePlacer::Instance();
  Furniture* furniture = CurrentFurniture();
  if (!p || !placer || !furniture) {
    End();
    return;
  }
  FurniturePlacingMode* placing = furniture->m_PlacingMode;
  if (!placing) {
    // Nothing to move it with: the player stays free rather than holding nothing.
    tw::Log::Warning(furniture->GetGameObject()->Name + " doesn't have FurniturePlacingMode");
    End();
    return;
  }
  p->onUse.Add(this, &FurnitureInteraction::OnUse);
  p->onRotate.Add(this, &FurnitureInteraction::OnRotate);
  p->onClose.Add(this, &FurnitureInteraction::OnClose);
  placer->SetCurrentPlacingTag(placing->m_PlacingTag);
  placer->SetCurrentPlacingMode(placing);
  placer->StartPlacingMode();
  if (FurnitureManager* manager = FurnitureManager::Instance()) manager->RemoveFurniture(furniture->Data());
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance()) {
    hints->Clear();
    hints->AddHint("Use", "Place");
    hints->AddHint("Scroll", "Rotate");
    hints->AddHint("Close", "BoxUp");
  }
  m_Moving = true;
  p->onStartedMovingFurniture.Invoke(true);
}

void FurnitureInteraction::OnDisable() {
  if (PlayerInteraction* p = PlayerInteraction::Instance()) {
    p->onUse.RemoveAll(this);
    p->onRotate.RemoveAll(this);
    p->onClose.RemoveAll(this);
    if (m_Moving) p->onStartedMovingFurniture.Invoke(false);
  }
  m_Moving = false;
}

void FurnitureInteraction::End() {
  if (PlayerInteraction* p = PlayerInteraction::Instance())
    p->InteractionEnd(this);
  else
    SetEnable(false);
}

void FurnitureInteraction::OnUse(bool pressed) {
  if (!pressed) return;
  FurniturePlacer* placer = FurniturePlacer::Instance();
  Furniture* furniture = CurrentFurniture();
  if (!placer || !furniture || !placer->PlaceFurniture()) return;
  End();
  tw::Audio::Get().PlayEffect("DroppingBox");
  if (FurnitureManager* manager = FurnitureManager::Instance()) manager->AddFurniture(furniture->Data());
}

void FurnitureInteraction::OnRotate(bool clockvise) {
  if (FurniturePlacer* placer = FurniturePlacer::Instance()) placer->Rotate(clockvise);
}

// Packs it up: the piece shrinks away and its box is in the hands at once. The box is made first,
// so a piece whose box cannot be made stays out (and placing goes on) rather than vanishing.
void FurnitureInteraction::OnClose() {
  Furniture* furniture = CurrentFurniture();
  FurniturePlacer* placer = FurniturePlacer::Instance();
  BoxGenerator* boxes = BoxGenerator::Instance();
  PlayerInteraction* p = PlayerInteraction::Instance();
  IDManager* ids = IDManager::Instance();
  if (!furniture || !placer || !boxes || !p || !ids) return;
  tw::Quat facing = tw::Quat::Identity();
  if (PlayerController* player = PlayerController::Instance()) {
    tw::Vec3 f = player->GetTransform().Forward();
    f.y = 0;
    if (f.SqrLength() > 1e-6f) facing = tw::Quat::LookRotation(-f.Normalized());
  }
  int id = furniture->ID;
  FurnitureBox* box = boxes->SpawnBox(ids->FurnitureSO(id), furniture->GetTransform().Position(), facing);
  if (!box) return;
  placer->BoxUp();
  furniture->Despawn();
  End();
  box->Setup(id, true);
  p->SetCurrentInteractable(box);
  p->Interact(false, false);
}

}  // namespace tillwick
