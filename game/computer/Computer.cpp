/*
 * Connects the computer in the world with the desktop, the furniture placer and the saved pose.
 * Using it shows the desktop and switches the player's controller over; holding hands it to the
 * placer until PlaceComputer stores the new pose. Start restores that pose on load.
 * ComputerInteraction tells whether someone is at this computer or carrying it, which decides how
 * Back and PlaceComputer end things.
 */
#include "game/computer/Computer.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Audio.h"
#include "engine/runtime/Log.h"
#include "game/computer/ComputerInteraction.h"
#include "game/computer/ShopManager.h"
#include "game/core/SaveManager.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInteraction.h"

namespace tillwick {

void Computer::Configure(tw::FieldReader& f) {
  f.Read("m_PCCam", m_PCCam);
  f.Read("m_PlayerPosition", m_PlayerPosition);
}

// Returns a reference, so what Start and PlaceComputer assign through it lands directly in the
// save's progression data.
TransformData& Computer::SavedTransform() {
  if (SaveManager* save = SaveManager::Instance()) return save->Progression.ComputerTransform;
  return m_LocalTransform;
}

void Computer::Start() {
  if (auto* placing = GetGameObject()->GetComponent<FurniturePlacingMode>()) placing->SubscribeToMovingFurnitureInteraction();
  TransformData& saved = SavedTransform();
  tw::Transform& t = GetTransform();
  // A new game, or a save from before the computer could move, holds the zero pose.
  if (saved.Position.SqrLength() < 1e-10f) {
    // Stores the scene's pose, so the save holds a real position from now on. The test above means
    // within 0.00001 units of the origin.
    saved = TransformData(t.Position(), t.Rotation());
    return;
  }
  tw::Quat rotation = saved.Rotation;
  // A proper rotation has a squared length of 1; this catches lengths under 0.001.
  if (rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w < 1e-6f)
    rotation = tw::Quat::Identity();  // no turn can be read from a zero rotation
  t.SetPositionAndRotation(saved.Position, rotation);
}

// Keeps the flag and the shop panel together; without a shop only the flag changes.
void Computer::SetOpenPC(bool open) {
  m_IsOpen = open;
  if (ShopManager* shop = ShopManager::Instance()) shop->OpenCloseShop(open);
}

bool Computer::InstantInteract() {
  SetOpenPC(true);
  if (PlayerController* controller = PlayerController::Instance()) controller->EnableController(false, true);
  return true;
}

bool Computer::HoldingInteract() { return StartPlacingMode(); }

bool Computer::StartPlacingMode() {
  FurniturePlacer* placer = FurniturePlacer::Instance();
  // Both checks come before anything is changed, so a refused carry leaves no state to undo.
  if (!placer) {
    tw::Log::Warning("Computer: the store has no furniture placer to carry the computer with");
    return false;
  }
  auto* placing = GetGameObject()->GetComponent<FurniturePlacingMode>();
  if (!placing) {
    tw::Log::Warning(GetGameObject()->Name + " doesn't have FurniturePlacingMode");
    return false;
  }
  // Marked as carried before the dispatcher switches the mode on, so it shows the carrying hints.
  if (ComputerInteraction* mode = ComputerInteraction::Instance()) mode->SetPlacingMode(true);
  // The placer gets the tag and the mode before it starts, so that it starts with this computer's
  // and not those of the piece carried before.
  placer->SetCurrentPlacingTag(placing->m_PlacingTag);
  placer->SetCurrentPlacingMode(placing);
  placer->StartPlacingMode();
  return true;
}

void Computer::PlaceComputer() {
  tw::Transform& t = GetTransform();
  // The pose is saved whoever moved the computer; only the ending below depends on the interaction
  // being on this one.
  SavedTransform() = TransformData(t.Position(), t.Rotation());
  ComputerInteraction* mode = ComputerInteraction::Instance();
  if (mode && mode->Enable() && mode->CurrentComputer() == this) {
    // The carrying mark is cleared before the interaction ends, so the mode is no longer marked as
    // carrying when the player is released.
    mode->SetPlacingMode(false);
    if (PlayerInteraction* player = PlayerInteraction::Instance()) player->InteractionEnd(mode);
  }
  tw::Audio::Get().PlayEffect("DroppingBox");
}

void Computer::Back() {
  ComputerInteraction* mode = ComputerInteraction::Instance();
  if (mode && mode->Enable() && mode->CurrentComputer() == this) {
    // As the cancel key: nothing while the computer is being carried.
    if (!mode->PlacingMode()) mode->Leave();
    return;
  }
  // Reached when nobody is at this computer, so there is no interaction to leave and hiding the
  // desktop is enough.
  SetOpenPC(false);
}

}  // namespace tillwick
