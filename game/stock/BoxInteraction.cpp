/*
 * Runs the mode in which the player carries a box. SetInteractable takes the box and clears what
 * the last one left behind, OnEnable listens to the player's input, and Update aims again each
 * frame and repeats placing or taking while a button is held. The input handlers act on the
 * targets Aim last stored, so aiming comes before use and before the hints. When the box leaves
 * the hands, Finish drops the handle, ends the interaction and clears the hints. A box must be set
 * before the mode is enabled, because OnEnable subscribes to nothing without one.
 */
#include "game/stock/BoxInteraction.h"

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/core/IDManager.h"
#include "game/core/Onboarding.h"
#include "game/core/ProductSO.h"
#include "game/player/HighlightManager.h"
#include "game/player/Highlightable.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerFields.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/player/TrashBin.h"
#include "game/player/WarningSystem.h"
#include "game/stock/Box.h"
#include "game/stock/Display.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/Product.h"
#include "game/stock/RackSlot.h"
#include "game/ui/SFXManager.h"

namespace tillwick {

namespace {

PlayerObjectHolder* Holder() { return PlayerObjectHolder::Instance(); }
InteractionHintsManager* Hints() { return InteractionHintsManager::Instance(); }

void Warn(InteractionWarningType type, const std::vector<std::string>& args = {}) {
  if (WarningSystem* warnings = WarningSystem::Instance()) warnings->RaiseInteractionWarning(type, args);
}

// The entry is written straight into the map, so it reads 1 whatever the constructor made of the
// zero.
ItemQuantity OneUnit(int productID) {
  ItemQuantity q(productID, 0);
  q.Products[productID] = 1;
  return q;
}

bool OnboardingAt(int step) {
  IOnboarding* onboarding = IOnboarding::Current();
  return onboarding && !onboarding->Skipped() && onboarding->Step() == step;
}

// Does nothing unless the tutorial stands at the given step, so callers may report an action each
// time it happens.
void AdvanceOnboarding(int from, float wait) {
  if (OnboardingAt(from)) IOnboarding::Current()->NextStep(wait, false);
}

SFXManager* Sounds() { return SFXManager::Instance(); }
void PlayPickingUp() {
  if (SFXManager* sfx = Sounds()) sfx->PlayPickingUpBoxSFX();
}
void PlayPlacing() {
  if (SFXManager* sfx = Sounds()) sfx->PlayPlacingProductSFX();
}
void PlayDropping() {
  if (SFXManager* sfx = Sounds()) sfx->PlayDroppingBoxSFX();
}

}  // namespace

void BoxInteraction::Configure(tw::FieldReader& f) {
  f.Read("m_MaxRaycastDistance", m_MaxRaycastDistance);
  ReadLayerMask(f, "m_BoxInteractionLayer", m_BoxInteractionLayer);
  f.Read("m_ProductInteractionInterval", m_ProductInteractionInterval);
  f.Read("m_MinTimeToStartPlacingAfterOpeningBox", m_MinTimeToStartPlacingAfterOpeningBox);
}

// The camera may not be found yet; Aim looks for it again while the pointer is null.
void BoxInteraction::Awake() {
  Type = InteractactableType::BOX;
  m_MainCamera = tw::Camera::Main(*GetScene());
}

// Taking the box up. Anything else of the BOX kind (a test's crate) leaves this mode idle.
void BoxInteraction::SetInteractable(IInteractable* interactable) {
  Interaction::SetInteractable(interactable);
  Box* box = dynamic_cast<Box*>(interactable);
  // For an interactable that is not a Box the handle stays empty, and with m_HoldsBox false Update
  // then does nothing.
  m_Box = tw::Handle<Box>::InWorld(box);
  m_PlacingMode = false;
  m_holdingUse = m_holdingTake = false;
  CancelOpenTimer();
  ClearAim();
  m_HoldsBox = box != nullptr;
  if (!box) return;
  // A box picked up already open can be placed from at once; the delay applies only to a box
  // opened in the hands.
  m_IsBoxOpen = box->IsOpen();
  // Aiming comes first because the hints depend on the target under the view.
  Aim();
  DefaultHints();
  AdvanceOnboarding(IOnboarding::PickUpBoxes, 0);
}

// Without a box no input is heard and no pick-up sound plays.
void BoxInteraction::OnEnable() {
  PlayerInteraction* p = PlayerInteraction::Instance();
  if (!p || !CurrentBox()) return;
  p->onUse.Add(this, &BoxInteraction::OnUse);
  p->onTake.Add(this, &BoxInteraction::OnTake);
  p->onDrop.Add(this, &BoxInteraction::OnDrop);
  p->onCancel.Add(this, &BoxInteraction::OnCancel);
  p->onThrow.Add(this, &BoxInteraction::OnThrow);
  p->onClose.Add(this, &BoxInteraction::OnClose);
  p->onRotate.Add(this, &BoxInteraction::OnRotate);
  PlayPickingUp();
}

void BoxInteraction::OnDisable() {
  if (PlayerInteraction* p = PlayerInteraction::Instance()) {
    // Two loops, because the events that pass a bool and those that pass nothing have different
    // types and cannot share one initializer list.
    for (auto* e : {&p->onUse, &p->onTake, &p->onRotate}) e->RemoveAll(this);
    for (auto* e : {&p->onDrop, &p->onCancel, &p->onThrow, &p->onClose}) e->RemoveAll(this);
  }
  CancelOpenTimer();
  ClearAim();
  m_holdingUse = m_holdingTake = false;
  m_PlacingMode = false;
}

// The timer's callback captures this mode, so the tween is killed and not merely let go.
void BoxInteraction::CancelOpenTimer() {
  if (m_OpenTimer) m_OpenTimer->Kill();
  m_OpenTimer.reset();
}

// ---- Every frame ---------------------------------------------------------------------------

void BoxInteraction::Update() {
  Box* box = CurrentBox();
  // The box went back to its pool while held: nothing is in the hands any more.
  if (!box && m_HoldsBox) {
    Finish();
    return;
  }
  // While the hologram is out, targets stay cleared and no units move.
  if (!box || m_PlacingMode) return;
  Aim();
  double now = tw::Time::GameTime();
  bool open = box->IsOpen();
  // A small slack: stamps and the interval are floats that add up a frame at a time.
  const double interval = double(m_ProductInteractionInterval) - 1e-4;
  // Placing needs both the open lid and m_IsBoxOpen, which lags behind it after OpenBox. The first
  // attempt runs at once; with an interval of 0.15 and the last attempt at 10.0, the next runs
  // from 10.1499 on. Holding both buttons moves nothing either way.
  if (m_holdingUse && !m_holdingTake && open && m_IsBoxOpen && (m_lastPlaceTime < 0 || now - m_lastPlaceTime >= interval))
    PlaceProduct();
  // Taking asks only for an open lid and does not wait for the delay that placing has.
  if (m_holdingTake && !m_holdingUse && open && (m_lastTakeTime < 0 || now - m_lastTakeTime >= interval))
    TakeProduct();
}

// The view's ray: what it meets decides what use and take do. A racked box or a unit's object
// counts as the slot above it.
void BoxInteraction::Aim() {
  if (!m_MainCamera) m_MainCamera = tw::Camera::Main(*GetScene());
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  DisplaySlot* slot = nullptr;
  TrashBin* bin = nullptr;
  RackSlot* rack = nullptr;
  Highlightable* outline = nullptr;
  // Everything starts out empty, so a ray that meets nothing also clears the previous target and
  // outline.
  m_Hit = {};
  if (m_MainCamera && world) {
    tw::Transform& view = m_MainCamera->GetTransform();
    m_RayOrigin = view.Position();
    m_RayDirection = view.Forward().Normalized();
    if (world->Raycast(m_RayOrigin, m_RayDirection, m_MaxRaycastDistance, m_BoxInteractionLayer, true, m_Hit) &&
        m_Hit.Object) {
      slot = m_Hit.Object->GetComponentInParent<DisplaySlot>();
      bin = m_Hit.Object->GetComponentInParent<TrashBin>();
      rack = m_Hit.Object->GetComponentInParent<RackSlot>();
      // Only what the box works with is outlined; a loose box or a wall is not.
      if (slot && slot->m_Highlightable)
        outline = slot->m_Highlightable;
      else if (rack && rack->m_Highlightable)
        outline = rack->m_Highlightable;
      else if (slot || rack || bin)
        outline = m_Hit.Object->GetComponentInParent<Highlightable>();
    }
  }
  // Compared before the handles below are overwritten; afterwards the old targets would be lost
  // and the hints would never change.
  bool changed = slot != m_CurrentDisplaySlot.Get() || bin != m_CurrentTrashBin.Get() || rack != m_CurrentRackSlot.Get();
  m_CurrentDisplaySlot = tw::Handle<DisplaySlot>::InWorld(slot);
  m_CurrentTrashBin = tw::Handle<TrashBin>::InWorld(bin);
  m_CurrentRackSlot = tw::Handle<RackSlot>::InWorld(rack);
  HighlightManager* highlight = HighlightManager::Instance();
  // Also sets the outline again when something else has replaced it while the target stayed the
  // same.
  if (highlight && (outline != m_Highlight.Get() || highlight->Current() != outline)) highlight->SetHighlight(outline);
  m_Highlight = tw::Handle<Highlightable>::InWorld(outline);
  // Hints are rebuilt only on a change of target, and not while the mode is disabled.
  if (changed && Enabled()) OpenCloseHints();
}

// The outline is removed only if it is still the one this mode set, so another's highlight is left
// alone.
void BoxInteraction::ClearAim() {
  m_CurrentDisplaySlot = {};
  m_CurrentTrashBin = {};
  m_CurrentRackSlot = {};
  if (HighlightManager* highlight = HighlightManager::Instance(); highlight && m_Highlight.Get() &&
                                                                  highlight->Current() == m_Highlight.Get())
    highlight->SetHighlight(nullptr);
  m_Highlight = {};
}

// ---- Units ---------------------------------------------------------------------------------

void BoxInteraction::PlaceProduct() {
  DisplaySlot* slot = CurrentDisplaySlot();
  Box* box = CurrentBox();
  const ProductSO* product = box ? box->Product() : nullptr;
  if (!slot || !product) return;
  // Stamped before the checks, so a refused placement repeats its warning once per interval and
  // not every frame.
  m_lastPlaceTime = tw::Time::GameTime();
  // The box forgets its product when its last unit leaves: keep it for the slot and the books.
  const int productID = product->ID;
  Display* display = slot->Display();
  // A slot without a display takes on the product's own type, which lets the next check pass.
  DisplayType slotType = display ? display->DisplayType() : product->ProductDisplayType;
  if (product->ProductDisplayType != slotType) {
    Warn(InteractionWarningType::PRODUCT_PLACEMENT_DISPLAY_TYPE, {DisplayTypeName(product->ProductDisplayType)});
    return;
  }
  // Only units actually on the slot block another product; an emptied slot that still carries
  // another product's ID goes on to the checks below.
  if (slot->HasProduct() && slot->ProductID() != productID) {
    Warn(InteractionWarningType::PRODUCTS_MUSTBE_SAME);
    return;
  }
  if (slot->ProductID() == productID && slot->Full()) {
    Warn(InteractionWarningType::FULL_DISPLAY);
    return;
  }
  // The unit leaves the box only after every refusal has been ruled out, so a refused move has
  // nothing to put back.
  Product* unit = box->GetProductFromBox();
  if (!unit) return;
  slot->AddProduct(productID, unit);
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->AddProductToDisplay(OneUnit(productID));
  AdvanceOnboarding(IOnboarding::PlaceProducts, 2);
  PlayPlacing();
}

void BoxInteraction::TakeProduct() {
  DisplaySlot* slot = CurrentDisplaySlot();
  Box* box = CurrentBox();
  // Nothing to take is not an attempt: no stamp is made, and the next frame may try again.
  if (!slot || !box || !slot->HasProduct()) return;
  m_lastTakeTime = tw::Time::GameTime();
  const int productID = slot->ProductID();
  // A box with product ID -1 holds no product and may take any, subject to the size check below.
  if (box->ProductID() != -1 && box->ProductID() != productID) {
    Warn(InteractionWarningType::PRODUCTS_MUSTBE_SAME);
    return;
  }
  if (box->Full()) {
    Warn(InteractionWarningType::FULL_BOX);
    return;
  }
  IDManager* ids = IDManager::Instance();
  const ProductSO* product = ids ? ids->ProductSO(productID) : nullptr;
  // The box must have the very size the product is packed in, even when it is empty: a product
  // packed in _8x8x8 is refused by a box of any other size.
  if (!product || product->GridLayoutInBox.boxSize != box->Size()) {
    Warn(InteractionWarningType::BOX_DOESNT_MATCH);
    return;
  }
  Product* unit = slot->TakeProductFromDisplay();
  if (!unit) return;
  box->AddProduct(productID, unit);
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->RemoveProductFromDisplay(OneUnit(productID));
  PlayPlacing();
}

// ---- Controls ------------------------------------------------------------------------------

void BoxInteraction::OnUse(bool pressed) {
  Box* box = CurrentBox();
  if (!box) return;
  // Recorded on release too, since Update repeats the placing for as long as this stays true.
  m_holdingUse = pressed;
  if (!pressed) return;
  if (m_PlacingMode) {
    // If the holder refuses to drop here, the hologram and the mode stay as they are.
    if (!Holder() || !Holder()->DropObject()) return;
    Finish();
    PlayDropping();
    return;
  }
  // Rack comes before bin, and both before opening the lid. A display slot has no case here,
  // because Update places from the held flag; keeping use pressed on a closed box therefore opens
  // it and then starts placing.
  if (CurrentRackSlot()) {
    PutOnRack();
    return;
  }
  if (CurrentTrashBin()) {
    ThrowToBin();
    return;
  }
  if (!box->IsOpen()) OpenBox();
}

// Only records the button; the taking itself happens in Update.
void BoxInteraction::OnTake(bool pressed) {
  if (!CurrentBox()) return;
  m_holdingTake = pressed;
}

void BoxInteraction::OpenBox() {
  Box* box = CurrentBox();
  box->OpenBox();
  if (!box->IsOpen()) return;  // the lid is still moving
  // Stays false until the timer fires, so the press that opened the box does not push units out
  // during the first 0.5 seconds (the default).
  m_IsBoxOpen = false;
  CancelOpenTimer();
  m_OpenTimer = tw::Tweens::DelayedCall(
      m_MinTimeToStartPlacingAfterOpeningBox,
      [this] {
        m_OpenTimer.reset();
        // The box may have been closed or have left the hands during the wait, so both are checked
        // again.
        if (CurrentBox() && CurrentBox()->IsOpen()) m_IsBoxOpen = true;
      },
      true);
  m_OpenTimer->SetLink(*GetGameObject());
  OpenCloseHints();
}

void BoxInteraction::CloseBox() {
  Box* box = CurrentBox();
  box->CloseBox(false);
  // Refused during the lid's lock: the box stays open and goes on placing.
  if (box->IsOpen()) return;
  CancelOpenTimer();
  m_IsBoxOpen = false;
  OpenCloseHints();
}

// CloseBox uses the box without a null check, so this guard has to come first.
void BoxInteraction::OnClose() {
  Box* box = CurrentBox();
  if (!box || m_PlacingMode || !box->IsOpen()) return;
  CloseBox();
}

void BoxInteraction::ThrowToBin() {
  Box* box = CurrentBox();
  PlayerObjectHolder* holder = Holder();
  if (!box || !holder) return;
  // The holder lets go first, then the inventory gets the box's record before the box is reset and
  // returned to the pool. Finish comes after that, so the mode ends once the box is dealt with.
  holder->ThrowObjectToBin();
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->RemoveBox(box->Data());
  tw::GameObject* object = box->GetGameObject();
  box->ResetBox();
  if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(object);
  Finish();
  PlayDropping();
  AdvanceOnboarding(IOnboarding::TrashBin, 0);
}

// One product and one box model per slot; an empty box joins only empty boxes.
void BoxInteraction::PutOnRack() {
  Box* box = CurrentBox();
  RackSlot* slot = CurrentRackSlot();
  PlayerObjectHolder* holder = Holder();
  if (!box || !slot || !holder) return;
  const RackSlotData& d = *slot->Data();
  // A slot with 12 units of product 5 refuses a box of product 7 and also an empty box (-1). With
  // no units left, its product ID alone refuses nothing.
  bool otherProduct = d.ProductID != -1 && d.TotalProductCount() > 0 && box->ProductID() != d.ProductID;
  // The reverse case: boxes without a product are on the slot, so a box with one is refused.
  bool intoEmptyBoxes = d.BoxCount() > 0 && d.ProductID == -1 && box->ProductID() != -1;
  if (otherProduct || intoEmptyBoxes) {
    Warn(InteractionWarningType::PRODUCTS_MUSTBE_SAME);
    return;
  }
  // A slot whose box ID is -1 accepts any box model; otherwise the model must be the same.
  if (slot->CurrentBoxID() != -1 && box->BoxID() != slot->CurrentBoxID()) {
    Warn(InteractionWarningType::BOX_DOESNT_MATCH);
    return;
  }
  if (slot->Full()) {
    Warn(InteractionWarningType::FULL_RACK);
    return;
  }
  holder->PlaceBoxToRack();
  box->SetRacked(true);
  slot->AddBox(box->BoxID(), box);
  Finish();
  PlayDropping();
}

void BoxInteraction::OnDrop() {
  Box* box = CurrentBox();
  PlayerObjectHolder* holder = Holder();
  if (!box || !holder || box->InAnimationTransition() || m_PlacingMode) return;
  holder->StartPlacingMode();
  // The holder may decline to start, so the mode follows what it reports.
  if (!holder->PlacingModeOn()) return;
  m_PlacingMode = true;
  // Otherwise a button held when the hologram came out would go on placing or taking after a
  // cancel.
  m_holdingUse = m_holdingTake = false;
  ClearAim();
  PlacingHints();
}

void BoxInteraction::OnCancel() {
  if (!m_PlacingMode || !CurrentBox()) return;
  if (PlayerObjectHolder* holder = Holder()) holder->CancelPlacingMode();
  // Must be cleared before the hints are rebuilt, because OpenCloseHints does nothing in placing
  // mode.
  m_PlacingMode = false;
  Aim();
  DefaultHints();
}

void BoxInteraction::OnRotate(bool clockvise) {
  if (m_PlacingMode && Holder()) Holder()->Rotate(clockvise);
}

void BoxInteraction::OnThrow() {
  if (m_PlacingMode || !CurrentBox() || !Holder()) return;
  // An object the holder cannot throw stays in the hands, and so does the mode.
  if (Holder()->ThrowObject()) Finish();
}

// The handle and m_HoldsBox are cleared first, so Update does not take the missing box for one
// lost to the pool and finish again. Without a PlayerInteraction to end the mode, it disables
// itself.
void BoxInteraction::Finish() {
  m_Box = {};
  m_HoldsBox = false;
  m_PlacingMode = false;
  CancelOpenTimer();
  ClearAim();
  if (PlayerInteraction* p = PlayerInteraction::Instance())
    p->InteractionEnd(this);
  else
    SetEnable(false);
  if (InteractionHintsManager* hints = Hints()) hints->Clear();
}

// ---- Hints ---------------------------------------------------------------------------------

// Carrying: throw it, put it down (T's only button on a touch screen), and what use does here.
void BoxInteraction::DefaultHints() {
  InteractionHintsManager* hints = Hints();
  if (!hints) return;
  hints->Clear();
  hints->AddHint("Throw", "Throw");
  hints->AddHint("Drop", "Put Down");
  OpenCloseHints();
}

void BoxInteraction::OpenCloseHints() {
  InteractionHintsManager* hints = Hints();
  Box* box = CurrentBox();
  if (!hints || !box || m_PlacingMode) return;
  // The three changing hints are removed before any is added, so none is left from the last
  // target. The cases follow the order in OnUse: a closed box aimed at a display slot offers
  // "Open", an open one at a rack offers "Place" and "Close".
  for (const char* name : {"Use", "Take", "Close"}) hints->RemoveHint(name);
  bool open = box->IsOpen();
  if (CurrentRackSlot()) {
    hints->AddHint("Use", "Place");
  } else if (CurrentTrashBin()) {
    hints->AddHint("Use", "Trash");
  } else if (!open) {
    hints->AddHint("Use", "Open");
  } else if (CurrentDisplaySlot()) {
    hints->AddHint("Use", "Place");
    hints->AddHint("Take", "Take");
  }
  if (open) hints->AddHint("Close", "Close");
}

// Replaces the carrying hints altogether, since use now drops the box at the hologram.
void BoxInteraction::PlacingHints() {
  InteractionHintsManager* hints = Hints();
  if (!hints) return;
  hints->Clear();
  hints->AddHint("Use", "Drop");
  hints->AddHint("Scroll", "Rotate");
  hints->AddHint("Cancel", "Cancel");
}

}  // namespace tillwick
