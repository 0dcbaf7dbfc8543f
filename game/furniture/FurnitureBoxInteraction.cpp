/*
 * Handles the player's input while a furniture box is in the hands. Outside placing mode, each
 * update either advances a held sell button or casts a ray from the camera to find a trash bin,
 * and the result decides whether use bins the box or opens it. In placing mode, use, rotate and
 * cancel act on the object holder instead. Opening makes the fixture first, then lets go of the
 * box, takes its record out of the inventory and hands the fixture to the player. Selling pays and
 * then follows the same path as binning.
 */
#include "game/furniture/FurnitureBoxInteraction.h"

#include <string>

#include "engine/graphics/Renderables.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Audio.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Tween.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutManager.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/furniture/Furniture.h"
#include "game/furniture/FurnitureBox.h"
#include "game/player/PlayerFields.h"
#include "game/furniture/FurnitureGenerator.h"
#include "game/furniture/FurnitureManager.h"
#include "game/player/HighlightManager.h"
#include "game/player/Highlightable.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/player/TrashBin.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/FixtureHelpers.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/Rack.h"
#include "game/stock/RackManager.h"

namespace tillwick {

namespace {
PlayerObjectHolder* Holder() { return PlayerObjectHolder::Instance(); }

// Plain furniture; displays, racks and checkouts open through their own managers.
bool IsPlainFurniture(const FurnitureSO* so) {
  // A null entry is not plain furniture either, so Open ends in its warning for an unknown id.
  return so && !dynamic_cast<const DisplaySO*>(so) && !dynamic_cast<const RackSO*>(so) &&
         !dynamic_cast<const CheckoutSO*>(so);
}
}  // namespace

void FurnitureBoxInteraction::Configure(tw::FieldReader& f) {
  f.Read("m_MaxRaycastDistance", m_MaxRaycastDistance);
  ReadLayerMask(f, "m_BoxInteractionLayer", m_BoxInteractionLayer);
  f.Read("m_ScaleUpSpeed", m_ScaleUpSpeed);
  f.Read("m_HoldingInteractionTime", m_HoldingInteractionTime);
}

void FurnitureBoxInteraction::Awake() { Type = InteractactableType::FURNITURE_BOX; }

void FurnitureBoxInteraction::SetInteractable(IInteractable* interactable) {
  Interaction::SetInteractable(interactable);
  // Anything other than a furniture box casts to null, which leaves the handle empty. A handle
  // also lets later calls notice that the box is gone.
  m_Box = tw::Handle<FurnitureBox>::InWorld(dynamic_cast<FurnitureBox*>(interactable));
}

// Asked of the holder each time instead of being kept here, so the two cannot disagree. A true
// result also means that Holder() is not null, which OnUse, OnCancel and OnRotate rely on.
bool FurnitureBoxInteraction::Placing() const { return Holder() && Holder()->PlacingModeOn(); }

void FurnitureBoxInteraction::OnEnable() {
  PlayerInteraction* p = PlayerInteraction::Instance();
  if (!p) return;
  p->onUse.Add(this, &FurnitureBoxInteraction::OnUse);
  p->onDrop.Add(this, &FurnitureBoxInteraction::OnDrop);
  p->onCancel.Add(this, &FurnitureBoxInteraction::OnCancel);
  p->onThrow.Add(this, &FurnitureBoxInteraction::OnThrow);
  p->onRotate.Add(this, &FurnitureBoxInteraction::OnRotate);
  p->onSell.Add(this, &FurnitureBoxInteraction::OnSell);
  m_HoldingSellButton = false;
  m_HoldingTime = 0;
  // Cleared before DefaultHints reads it; a bin left from the last box would label the use button
  // "Trash".
  m_TrashBin = {};
  tw::Audio::Get().PlayEffect("PickingUpBox");
  DefaultHints();
}

void FurnitureBoxInteraction::OnDisable() {
  if (PlayerInteraction* p = PlayerInteraction::Instance()) {
    // The events fall into two loops because their types differ: the first three pass a bool to
    // their handlers, the others pass nothing.
    for (auto* e : {&p->onUse, &p->onRotate, &p->onSell}) e->RemoveAll(this);
    for (auto* e : {&p->onDrop, &p->onCancel, &p->onThrow}) e->RemoveAll(this);
    // If the interaction ends in the middle of a hold, listeners still hear that the hold is over.
    if (m_HoldingSellButton) p->onHoldingStateChanged.Invoke(false);
  }
  m_HoldingSellButton = false;
  m_HoldingTime = 0;
  // The highlight is cleared only if it is still the one set here, so another object's highlight
  // is left alone.
  if (HighlightManager* h = HighlightManager::Instance(); h && m_Outlined.Get() && h->Current() == m_Outlined.Get())
    h->SetHighlight(nullptr);
  m_Outlined = {};
}

void FurnitureBoxInteraction::DefaultHints() {
  InteractionHintsManager* hints = InteractionHintsManager::Instance();
  if (!hints) return;
  hints->Clear();
  // The label follows the same test as OnUse, so the hint names what the button will do. AimForBin
  // calls this again whenever the bin under the view changes.
  hints->AddHint("Use", m_TrashBin.Get() ? "Trash" : "Open");
  hints->AddHint("Drop", "Drop");
  hints->AddHint("Throw", "Throw");
  hints->AddHint("Sell", "Sell");
}

void FurnitureBoxInteraction::PlacingHints() {
  InteractionHintsManager* hints = InteractionHintsManager::Instance();
  if (!hints) return;
  hints->Clear();
  hints->AddHint("Use", "Drop");
  hints->AddHint("Scroll", "Rotate");
  hints->AddHint("Cancel", "Cancel");
}

void FurnitureBoxInteraction::End() {
  if (PlayerInteraction* p = PlayerInteraction::Instance())
    p->InteractionEnd(this);
  else
    SetEnable(false);
}

void FurnitureBoxInteraction::Update() {
  // While the box is being placed, neither selling nor aiming goes on.
  if (Placing() || !CurrentBox()) return;
  if (m_HoldingSellButton) {
    m_HoldingTime += tw::Time::DeltaTime();
    PlayerInteraction* p = PlayerInteraction::Instance();
    // Progress is sent as a share from 0 to 1: half the holding time gives 0.5, and anything
    // beyond it is capped. A holding time of zero counts as complete, which also avoids the
    // division.
    if (p) p->onHolding.Invoke(m_HoldingInteractionTime > 0 ? std::min(1.0f, m_HoldingTime / m_HoldingInteractionTime) : 1.0f);
    if (m_HoldingTime >= m_HoldingInteractionTime) {
      // The hold is closed before selling. Sell ends the interaction, and with the flag still set
      // OnDisable would announce the end of the hold a second time; the later release of the
      // button also finds nothing to do.
      m_HoldingSellButton = false;
      m_HoldingTime = 0;
      if (p) p->onHoldingStateChanged.Invoke(false);
      Sell();
    }
    // Aiming stands still during a hold, so the bin and the outline stay as they were when it
    // began.
    return;
  }
  AimForBin();
}

void FurnitureBoxInteraction::AimForBin() {
  tw::Camera* camera = tw::Camera::Main(*GetScene());
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  if (!camera || !world) return;
  tw::RaycastHit hit;
  tw::Transform& view = camera->GetTransform();
  bool found = world->Raycast(view.Position(), view.Forward().Normalized(), m_MaxRaycastDistance, m_BoxInteractionLayer, false, hit);
  // The ray may hit a child's collider, so the bin and the outline are looked for up through the
  // parents. A miss gives null for both, which clears the previous target below.
  TrashBin* bin = found && hit.Object ? hit.Object->GetComponentInParent<TrashBin>() : nullptr;
  Highlightable* outline = found && hit.Object ? hit.Object->GetComponentInParent<Highlightable>() : nullptr;
  // Hints are rebuilt only when the bin changes, not on every frame.
  if (bin != m_TrashBin.Get()) {
    m_TrashBin = tw::Handle<TrashBin>::InWorld(bin);
    DefaultHints();
  }
  if (outline != m_Outlined.Get()) {
    m_Outlined = tw::Handle<Highlightable>::InWorld(outline);
    if (HighlightManager* h = HighlightManager::Instance()) h->SetHighlight(outline);
  }
}

void FurnitureBoxInteraction::OnUse(bool pressed) {
  if (!pressed || !CurrentBox()) return;
  if (Placing()) {
    // If the holder refuses the spot, the interaction goes on and the box stays in placing mode.
    if (Holder()->DropObject()) {
      End();
      tw::Audio::Get().PlayEffect("DroppingBox");
    }
    return;
  }
  // The bin comes before opening: with one in view, the same button throws the box away.
  if (m_TrashBin.Get()) {
    ThrowAway(true);
    return;
  }
  Open();
}

void FurnitureBoxInteraction::OnDrop() {
  if (Placing() || !Holder()) return;
  Holder()->StartPlacingMode();
  // The holder may not have entered placing mode, so the hints change only after asking it again.
  if (Placing()) PlacingHints();
}

void FurnitureBoxInteraction::OnCancel() {
  if (!Placing()) return;
  Holder()->CancelPlacingMode();
  DefaultHints();
}

void FurnitureBoxInteraction::OnRotate(bool clockvise) {
  if (Placing()) Holder()->Rotate(clockvise);
}

void FurnitureBoxInteraction::OnThrow() {
  if (Placing() || !Holder()) return;
  // The interaction ends only when the holder reports that the box was thrown.
  if (Holder()->ThrowObject()) End();
}

void FurnitureBoxInteraction::OnSell(bool pressed) {
  PlayerInteraction* p = PlayerInteraction::Instance();
  if (pressed) {
    // A press during a running hold is ignored, so it cannot set the timer back to zero.
    if (!CurrentBox() || Placing() || m_HoldingSellButton) return;
    m_HoldingTime = 0;
    m_HoldingSellButton = true;
    if (p) p->onHoldingStateChanged.Invoke(true);
    return;
  }
  // A release with no hold running, such as after a finished sale, sends no second "false".
  if (!m_HoldingSellButton) return;
  m_HoldingSellButton = false;
  m_HoldingTime = 0;
  if (p) p->onHoldingStateChanged.Invoke(false);
}

void FurnitureBoxInteraction::ThrowAway(bool sound) {
  FurnitureBox* box = CurrentBox();
  if (!box) return;
  // The steps depend on their order. The box leaves the hands first, and its record leaves the
  // inventory while it is still intact, since ResetBox writes -1 into it and disabling the box
  // replaces it. The box is then reset before it goes back to the pool.
  Holder()->ThrowObjectToBin();
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->RemoveBox(box->Data());
  tw::GameObject* object = box->GetGameObject();
  box->ResetBox();
  if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(object);
  End();
  if (sound) tw::Audio::Get().PlayEffect("DroppingBox");
}

void FurnitureBoxInteraction::Sell() {
  FurnitureBox* box = CurrentBox();
  if (!box) return;
  IDManager* ids = IDManager::Instance();
  const FurnitureSO* so = ids && box->FurnitureID() >= 0 ? ids->FurnitureSO(box->FurnitureID()) : nullptr;
  if (!so) {
    // Nothing known inside: nothing to pay for, and the box stays in the hands.
    tw::Log::Warning("A furniture box with furniture id " + std::to_string(box->FurnitureID()) + " can't be sold");
    return;
  }
  // The sale pays half the cost: a box worth 120 brings in 60. ThrowAway then removes the box
  // without its sound.
  if (MoneyManager* money = MoneyManager::Instance())
    money->MoneyTransition(so->Cost / 2, MoneyManager::TransitionType::FURNITURE_SALE);
  ThrowAway(false);
}

void FurnitureBoxInteraction::Open() {
  FurnitureBox* box = CurrentBox();
  PlayerInteraction* p = PlayerInteraction::Instance();
  if (!box || !p) return;
  int id = box->FurnitureID();
  IDManager* ids = IDManager::Instance();
  // The concrete type of this entry picks the way to open the box: display, rack, checkout or
  // plain furniture. A null entry fails each cast and falls through to the warning.
  const FurnitureSO* so = ids && id >= 0 ? ids->FurnitureSO(id) : nullptr;
  // The fixture is made and known before the box goes: a paid fixture is never lost to a box
  // that opens onto nothing.
  if (dynamic_cast<const DisplaySO*>(so)) {
    DisplayManager* manager = DisplayManager::Instance();
    OpenFixture(*box, id, "display", [&](tw::Vec3 at, tw::Quat facing) -> IInteractable* {
      Display* display = manager ? manager->SpawnDisplay(id, at, facing) : nullptr;
      // Registered as soon as it exists, so the display is already known when OpenFixture makes it
      // the current interactable.
      if (display) manager->AddDisplay(display);
      return display;
    });
    return;
  }
  if (dynamic_cast<const RackSO*>(so)) {
    RackManager* manager = RackManager::Instance();
    // Known to the manager only once placed: a rack joins the store where it stands.
    OpenFixture(*box, id, "rack", [&](tw::Vec3 at, tw::Quat facing) -> IInteractable* {
      return manager ? manager->SpawnRack(id, at, facing) : nullptr;
    });
    return;
  }
  if (dynamic_cast<const CheckoutSO*>(so)) {
    CheckoutManager* manager = CheckoutManager::Instance();
    FurnitureGenerator* generator = FurnitureGenerator::Instance();
    // Made under the checkout manager; it joins the store's checkouts (and the save) once placed.
    OpenFixture(*box, id, "checkout", [&](tw::Vec3 at, tw::Quat facing) -> IInteractable* {
      tw::GameObject* o = manager && generator ? generator->SpawnFurniture(id, at, facing, &manager->GetTransform()) : nullptr;
      Checkout* checkout = o ? o->GetComponent<Checkout>() : nullptr;
      // An object without a Checkout goes back to the pool, and the null returned makes
      // OpenFixture warn and leave the box in the hands.
      if (o && !checkout)
        if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(o);
      return checkout;
    });
    return;
  }
  if (!IsPlainFurniture(so)) {
    tw::Log::Warning("A furniture box with furniture id " + std::to_string(id) + " can't be opened");
    return;
  }
  FurnitureGenerator* generator = FurnitureGenerator::Instance();
  tw::GameObject* fixture = generator ? generator->SpawnFurniture(id, box->FurnitureSpawnPosition()) : nullptr;
  Furniture* piece = fixture ? fixture->GetComponent<Furniture>() : nullptr;
  // Failing here leaves the box and its record untouched, so the player still holds what was paid
  // for. A spawned object of the wrong kind goes back to the pool.
  if (!piece) {
    tw::Log::Warning("Can't spawn furniture with id: " + std::to_string(id));
    if (fixture)
      if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(fixture);
    return;
  }
  tw::Transform& t = fixture->GetTransform();
  // The piece starts at zero size and grows to full size over m_ScaleUpSpeed, which is passed as
  // the tween's duration.
  t.SetLocalScale({0, 0, 0});
  tw::Tweens::ScaleUniform(t, 1, m_ScaleUpSpeed);

  // Ending may clear the current box, so the steps below work with the local pointers fetched at
  // the top.
  End();
  // Out of the hands first: the holder stops the box's tweens, the opening's among them.
  Holder()->ThrowObjectToBin();
  // The record must come out while the box still has it: once the opening ends, the box is reset
  // and gets another one.
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->RemoveBox(box->Data());
  box->OpenBox();

  // The manager takes the piece in before the player starts moving it, so it is registered even
  // while it is being carried.
  if (FurnitureManager* manager = FurnitureManager::Instance()) manager->Adopt(piece);
  p->SetCurrentInteractable(piece);
  p->Interact(true, false);
}

// A display or a rack out of its box: made (and, for a display, known to its manager) before the
// box goes, so a paid fixture is never lost, then held by the placer at once.
void FurnitureBoxInteraction::OpenFixture(FurnitureBox& box, int furnitureID, const char* kind,
                                          const std::function<IInteractable*(tw::Vec3, tw::Quat)>& spawn) {
  PlayerInteraction* p = PlayerInteraction::Instance();
  // Without a player nothing is spawned, so no fixture is left standing with nobody to hold it.
  IInteractable* fixture = p ? spawn(box.FurnitureSpawnPosition(), FacingPlayer()) : nullptr;
  // The player needs the interactable and the tween needs the transform, so the same object is
  // also viewed as a component. A null fixture casts to null and stops here, before the box is
  // touched.
  auto* component = dynamic_cast<tw::Component*>(fixture);
  if (!component) {
    tw::Log::Warning("Can't spawn the " + std::string(kind) + " with furniture id: " + std::to_string(furnitureID));
    return;
  }
  tw::Transform& t = component->GetTransform();
  t.SetLocalScale({0, 0, 0});
  tw::Tweens::ScaleUniform(t, 1, m_ScaleUpSpeed);

  // The old interaction is closed and the hands are emptied before the fixture becomes current.
  // OpenBox comes after ThrowObjectToBin, which would otherwise stop the opening animation.
  End();
  Holder()->ThrowObjectToBin();
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->RemoveBox(box.Data());
  box.OpenBox();

  p->SetCurrentInteractable(fixture);
  p->Interact(true, false);
}

}  // namespace tillwick

