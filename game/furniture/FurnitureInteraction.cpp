#include "game/furniture/FurnitureInteraction.h"

#include "engine/runtime/Audio.h"
#include "engine/runtime/Log.h"
#include "game/furniture/Furniture.h"
#include "game/furniture/FurnitureManager.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerInteraction.h"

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
  placer->SetCurrentPlacingTag(placing->m_PlacingTag);
  placer->SetCurrentPlacingMode(placing);
  placer->StartPlacingMode();
  if (FurnitureManager* manager = FurnitureManager::Instance()) manager->RemoveFurniture(furniture->Data());
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance()) {
    hints->Clear();
    hints->AddHint("Use", "Place");
    hints->AddHint("Scroll", "Rotate");
  }
  m_Moving = true;
  p->onStartedMovingFurniture.Invoke(true);
}

void FurnitureInteraction::OnDisable() {
  if (PlayerInteraction* p = PlayerInteraction::Instance()) {
    p->onUse.RemoveAll(this);
    p->onRotate.RemoveAll(this);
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

}  // namespace tillwick
