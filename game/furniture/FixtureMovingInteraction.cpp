/*
 * Drives the moving of a fixture from the moment the interaction is enabled until it is placed or
 * packed. Enabling subscribes to the player's input and starts the furniture placer; the input
 * handlers then turn, place or box the fixture through that placer. Both ways out go through End,
 * and disabling undoes the subscriptions. The kind of fixture takes part through the virtual
 * hooks, which are called around these steps.
 */
#include "game/furniture/FixtureMovingInteraction.h"

#include "engine/runtime/Audio.h"
#include "engine/runtime/Log.h"
#include "game/core/IDManager.h"
#include "game/furniture/FurnitureBox.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerInteraction.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/FixtureHelpers.h"

namespace tillwick {

void FixtureMovingInteraction::OnEnable() {
  PlayerInteraction* p = PlayerInteraction::Instance();
  FurniturePlacer* placer = FurniturePlacer::Instance();
  tw::Component* fixture = Fixture();
  if (!p || !placer || !fixture) {
    End();
    return;
  }
  FurniturePlacingMode* placing = PlacingModeOf();
  if (!placing) {
    // Nothing to move it with: the player stays free rather than holding nothing.
    tw::Log::Error(fixture->GetGameObject()->Name + " doesn't have FurniturePlacingMode");
    // Ending here comes before any subscription and before m_Moving is set, so OnDisable has no
    // start of moving to take back.
    End();
    return;
  }
  p->onUse.Add(this, &FixtureMovingInteraction::OnUse);
  p->onRotate.Add(this, &FixtureMovingInteraction::OnRotate);
  p->onClose.Add(this, &FixtureMovingInteraction::OnClose);
  // The placer gets the tag and the mode of this fixture before placing starts, so it does not
  // start with those of an earlier one.
  placer->SetCurrentPlacingTag(placing->m_PlacingTag);
  placer->SetCurrentPlacingMode(placing);
  placer->StartPlacingMode();
  OnStartedMoving();
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance()) {
    hints->Clear();
    hints->AddHint("Use", "Place");
    hints->AddHint("Scroll", "Rotate");
    hints->AddHint("Close", "BoxUp");
  }
  // Set only once placing has begun; OnDisable reads it to send the "false" that pairs with the
  // "true" sent here.
  m_Moving = true;
  p->onStartedMovingFurniture.Invoke(true);
}

void FixtureMovingInteraction::OnDisable() {
  if (PlayerInteraction* p = PlayerInteraction::Instance()) {
    p->onUse.RemoveAll(this);
    p->onRotate.RemoveAll(this);
    p->onClose.RemoveAll(this);
    if (m_Moving) p->onStartedMovingFurniture.Invoke(false);
  }
  m_Moving = false;
}

void FixtureMovingInteraction::End() {
  if (PlayerInteraction* p = PlayerInteraction::Instance())
    p->InteractionEnd(this);
  else
    SetEnable(false);
}

void FixtureMovingInteraction::OnUse(bool pressed) {
  if (!pressed) return;
  FurniturePlacer* placer = FurniturePlacer::Instance();
  // A refused placement returns before End, so the fixture stays with the placer and the player
  // can try another spot.
  if (!placer || !Fixture() || !placer->PlaceFurniture()) return;
  OnPlaced();
  End();
  tw::Audio::Get().PlayEffect("DroppingBox");
}

void FixtureMovingInteraction::OnRotate(bool clockvise) {
  if (FurniturePlacer* placer = FurniturePlacer::Instance()) placer->Rotate(clockvise);
}

// Packs it up: the fixture shrinks away and its box is in the hands at once. The box is made
// first, so a fixture whose box cannot be made stays out (and placing goes on) rather than
// vanishing.
void FixtureMovingInteraction::OnClose() {
  tw::Component* fixture = Fixture();
  FurniturePlacer* placer = FurniturePlacer::Instance();
  BoxGenerator* boxes = BoxGenerator::Instance();
  PlayerInteraction* p = PlayerInteraction::Instance();
  IDManager* ids = IDManager::Instance();
  if (!fixture || !placer || !boxes || !p || !ids) return;
  // Asked before the box is spawned, so a refusal leaves no stray box behind.
  if (!MayPack()) return;
  int id = FixtureFurnitureID();
  FurnitureBox* box = boxes->SpawnBox(ids->FurnitureSO(id), fixture->GetTransform().Position(), FacingPlayer());
  if (!box) return;
  placer->BoxUp();
  OnPacked();
  // The move is ended before the box becomes the player's current interactable, so the two
  // interactions do not overlap.
  End();
  // Passing true gives the box a new record and lists it in the inventory. It comes before
  // Interact, so the box already has its contents when it is picked up.
  box->Setup(id, true);
  p->SetCurrentInteractable(box);
  p->Interact(false, false);
}

}  // namespace tillwick
