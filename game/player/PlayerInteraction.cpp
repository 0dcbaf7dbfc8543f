#include "game/player/PlayerInteraction.h"

#include <algorithm>

#include "engine/graphics/Renderables.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UICanvas.h"
#include "game/days/DayCycleManager.h"
#include "game/player/HighlightManager.h"
#include "game/player/Highlightable.h"
#include "game/core/Interaction.h"
#include "game/core/Onboarding.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/KeyBindings.h"

namespace tillwick {

namespace {
void ClearHints() {
  if (auto* hints = InteractionHintsManager::Instance()) hints->Clear();
}
// The onboarding steps up to waiting for the first customer keep the checkout closed to the
// player; without a tutorial in the scene nothing is gated.
bool CheckoutLockedByOnboarding() {
  IOnboarding* onboarding = IOnboarding::Current();
  return onboarding && onboarding->LocksCheckout();
}
}  // namespace

void PlayerInteraction::Awake() {
  m_Interactions = GetGameObject()->GetComponentsInChildren<Interaction>(true);
  // Modes run only while the dispatcher has them on.
  for (Interaction* mode : m_Interactions)
    if (mode->Enable()) mode->SetEnable(false);
}

void PlayerInteraction::Start() {
  if (!m_MainCamera) m_MainCamera = tw::Camera::Main(*GetScene());
}

void PlayerInteraction::OnDisable() { onDisable.Invoke(); }

// The use key's release is ignored while paused, so a hold running when the pause begins would
// complete after it without the key being held; it is dropped instead, and gives no tap either.
void PlayerInteraction::SetPause(bool pause) {
  m_Pause = pause;
  if (!pause) return;
  if (m_Holding) StopHold();
  m_InteractableOnUseStarted.Reset();
}

bool PlayerInteraction::DayFinished() {
  DayCycleManager* day = DayCycleManager::Instance();
  return day && day->DayFinished();
}

bool PlayerInteraction::Pause() const { return m_Pause || DayFinished(); }

tw::Camera* PlayerInteraction::MainCamera() {
  if (!m_MainCamera) m_MainCamera = tw::Camera::Main(*GetScene());
  return m_MainCamera;
}

IInteractable* PlayerInteraction::CurrentInteractable() const { return m_Current.Get(); }

void PlayerInteraction::Update() {
  float dt = tw::Time::DeltaTime();
  if (TextHasKeyboard()) return;
  // The statement is on screen: nothing is under the crosshair and nothing is used.
  if (DayFinished()) {
    SetCurrentInteractable(nullptr);
    if (m_Holding) StopHold();
    m_InteractableOnUseStarted.Reset();
    HandleKeys();
    HandleRotate(dt);
    return;
  }
  HandlePointer();
  if (!m_InInteraction) {
    UpdateLookDrag();
    CastCrosshairRay();
    if (!m_Dragging && m_Holding) AdvanceHold(dt);
  }
  HandleKeys();
  HandleRotate(dt);
}

// ---- Picking -------------------------------------------------------------------------------

IInteractable* PlayerInteraction::InteractableOf(tw::GameObject* hitObject) {
  if (!hitObject) return nullptr;
  if (IInteractable* own = hitObject->GetComponent<IInteractable>()) {
    if (own->Type() != InteractactableType::BOX || !own->IsRacked()) return own;
    tw::Transform* parent = hitObject->GetTransform().Parent();
    IInteractable* slot = parent ? parent->GetGameObject()->GetComponent<IInteractable>() : nullptr;
    if (!slot) tw::Log::Warning("Racked box doesn't have an interactable rack slot as parent");
    return slot;
  }
  return hitObject->GetComponentInParent<IInteractable>();
}

void PlayerInteraction::CastCrosshairRay() {
  tw::Camera* camera = MainCamera();
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  tw::RaycastHit hit;
  IInteractable* found = nullptr;
  if (camera && world) {
    tw::Transform& t = camera->GetTransform();
    if (world->Raycast(t.Position(), t.Forward().Normalized(), m_InteractionDistance, m_InteractableLayer, true, hit))
      found = InteractableOf(hit.Object);
  }
  if (!found) ClearHints();
  SetCurrentInteractable(found);
}

void PlayerInteraction::SetCurrentInteractable(IInteractable* interactable) {
  if (interactable == CurrentInteractable()) return;
  HighlightManager* highlight = HighlightManager::Instance();
  if (!interactable) {
    m_Current.Reset();
    if (highlight) highlight->SetHighlight(nullptr);
    if (!m_InInteraction) ClearHints();
    if (m_Holding) StopHold();
    return;
  }
  m_Current = tw::Handle<IInteractable>::InWorld(interactable);
  // A hold belongs to the object it began on: looking at another one abandons it.
  if (m_Holding) {
    StopHold();
    m_InteractableOnUseStarted.Reset();
  }
  ClearHints();
  if (highlight) {
    auto* owner = dynamic_cast<tw::Component*>(interactable);
    highlight->SetHighlight(owner ? owner->GetComponent<Highlightable>() : nullptr);
  }
  AddHintsOf(interactable);
}

void PlayerInteraction::AddHintsOf(IInteractable* interactable) {
  InteractionHintsManager* hints = InteractionHintsManager::Instance();
  if (!hints) return;
  InteractionType type = interactable->GetInteractionType();
  if (Extensions::HasInstantInteraction(type)) hints->AddHint("Use", interactable->InstantInteractionHint());
  if (Extensions::HasHoldingInteraction(type)) hints->AddHint("Use_Hold", interactable->HoldingInteractionHint());
  if (Extensions::HasCustomInteraction(type)) hints->AddHint("OpenClose", interactable->SecondInteractionHint());
}

// ---- Uses ----------------------------------------------------------------------------------

void PlayerInteraction::StartUse() {
  onUse.Invoke(true);
  m_Use = true;
  m_InteractableOnUseStarted.Reset();  // a tap counts only on the object this press began on
  IInteractable* current = CurrentInteractable();
  if (!current || m_InInteraction) return;
  if (Extensions::HasHoldingInteraction(current->GetInteractionType()))
    StartHold();
  else
    Interact(false, false);
}

void PlayerInteraction::EndUse() {
  IInteractable* current = CurrentInteractable();
  if (current && !m_InInteraction && m_InteractableOnUseStarted == current &&
      m_HoldingTime < m_MaxHoldingTimeForInstantInteraction)
    Interact(false, false);
  onUse.Invoke(false);
  m_Use = false;
  if (m_Holding) StopHold();
}

void PlayerInteraction::StartHold() {
  m_Holding = true;
  m_InteractableOnUseStarted = m_Current;
  m_HoldingTime = 0;
  m_HoldingPercentage = 0;
  onHoldingStateChanged.Invoke(true);
  onHolding.Invoke(0);
}

void PlayerInteraction::StopHold() {
  m_Holding = false;
  onHoldingStateChanged.Invoke(false);
  onHolding.Invoke(0);
}

void PlayerInteraction::AdvanceHold(float dt) {
  m_HoldingTime += dt;
  m_HoldingPercentage = m_HoldingInteractionTime > 0 ? m_HoldingTime / m_HoldingInteractionTime : 1.0f;
  onHolding.Invoke(m_HoldingPercentage);
  if (m_HoldingPercentage >= 1.0f) {
    StopHold();
    Interact(true, false);
  }
}

void PlayerInteraction::Interact(bool holdInteraction, bool customInteraction) {
  IInteractable* current = CurrentInteractable();
  if (!current) return;
  if (current->Type() == InteractactableType::CHECKOUT && CheckoutLockedByOnboarding()) return;
  if (current->ContinousInteraction()) ClearHints();
  bool entered = customInteraction ? current->CustomInteract()
                 : holdInteraction ? current->HoldingInteract()
                                   : current->InstantInteract();
  m_InInteraction = entered;
  // A nested use (an object handing over to another) has already entered its mode.
  if (!CurrentInteractable()) return;
  if (entered) {
    SetCurrentInteraction(current->Type());
    SetCurrentInteractable(nullptr);  // the mode owns the hints from now on
  } else {
    // The texts may have changed with the use ("Turn On" to "Turn Off").
    ClearHints();
    AddHintsOf(current);
  }
}

void PlayerInteraction::SetCurrentInteraction(InteractactableType type) {
  IInteractable* current = CurrentInteractable();
  for (Interaction* mode : m_Interactions) {
    if (mode->Type == type) {
      mode->SetInteractable(current);
      mode->SetEnable(true);
    } else if (mode->Enable()) {
      mode->SetEnable(false);
    }
  }
  m_InInteraction = true;
  if (auto* day = DayCycleManager::Instance()) day->SetEnableFinishingDay(false);
}

void PlayerInteraction::InteractionEnd(Interaction* mode) {
  if (mode) mode->SetEnable(false);
  m_InInteraction = false;
  ClearHints();
  if (auto* day = DayCycleManager::Instance()) day->SetEnableFinishingDay(true);
}

// ---- Pointer -------------------------------------------------------------------------------

bool PlayerInteraction::PointerHitsCurrent() {
  tw::Input* input = tw::Input::Current();
  tw::Camera* camera = MainCamera();
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  if (!input || !camera || !world) return false;
  tw::UICanvas* canvas = tw::UICanvas::Current();
  tw::Vec2 viewport = canvas ? canvas->CanvasSize() : tw::Vec2{tw::kReferenceWidth, tw::kReferenceHeight};
  tw::RaycastHit hit;
  if (!world->RaycastFromCamera(*camera, input->PointerPosition(), viewport, m_InteractionDistance, m_InteractableLayer,
                                true, hit))
    return false;
  IInteractable* current = CurrentInteractable();
  return current && InteractableOf(hit.Object) == current;
}

void PlayerInteraction::HandlePointer() {
  tw::Input* input = tw::Input::Current();
  if (!input) return;
  // A press on the on-screen controls or a hint button belongs to the UI, not the world.
  if (input->GetPointerDown()) {
    tw::UICanvas* canvas = tw::UICanvas::Current();
    m_PressOnUI = canvas && canvas->HitTest(input->PointerPosition()) != nullptr;
  }
  if (m_PressOnUI) {
    if (input->GetPointerUp()) m_PressOnUI = false;
    return;
  }
  if (m_Dragging) {
    if (m_Holding) StopHold();
    return;
  }
  if (input->GetPointerDown() && CurrentInteractable() && PointerHitsCurrent()) StartUse();
  // A release whose ray misses the current object changes nothing.
  if (input->GetPointerUp() && CurrentInteractable() && PointerHitsCurrent()) EndUse();
}

void PlayerInteraction::UpdateLookDrag() {
  tw::Input* input = tw::Input::Current();
  if (!input) return;
  tw::Vec2 p = input->PointerPosition();
  if (input->GetPointerDown()) {
    m_PointerPressed = true;
    m_LastPointerPosition = p;
  } else if (m_PointerPressed && input->GetPointer()) {
    if ((p - m_LastPointerPosition).Length() > Threshold) m_Dragging = true;
    m_LastPointerPosition = p;
  }
  if (input->GetPointerUp()) {
    m_PointerPressed = false;
    m_Dragging = false;
  }
  if (m_Dragging && m_Holding) StopHold();
}

// ---- Text focus ----------------------------------------------------------------------------

// While a text field or the console has the keyboard, typed letters are text, not uses: no key
// acts (Escape only ends the edit) and the world is not used. A use running when typing starts is
// dropped as a pause drops it, since its key's release would not be seen.
bool PlayerInteraction::TextHasKeyboard() {
  tw::Input* input = tw::Input::Current();
  if (!input || !input->TextFocused()) return false;
  if (m_Holding) StopHold();
  m_InteractableOnUseStarted.Reset();
  if (m_Use) {
    m_Use = false;
    onUse.Invoke(false);
  }
  m_RotateDirection = 0;
  return true;
}

// ---- Keys ----------------------------------------------------------------------------------

void PlayerInteraction::HandleKeys() {
  tw::Input* input = tw::Input::Current();
  if (!input) return;
  auto down = [input](PlayerControl c) { return ControlDown(*input, c); };
  auto up = [input](PlayerControl c) { return ControlUp(*input, c); };
  if (!Pause()) {
    if (down(PlayerControl::USE)) StartUse();
    if (up(PlayerControl::USE)) EndUse();
  }
  if (down(PlayerControl::CANCEL)) onCancel.Invoke();  // also while paused
  if (Pause()) return;
  if (down(PlayerControl::OPEN_CLOSE)) {
    Interact(false, true);
    onOpenClose.Invoke();
  }
  // R is take and sell alike: only one mode listens at a time.
  if (down(PlayerControl::TAKE)) {
    onTake.Invoke(true);
    onSell.Invoke(true);
  }
  if (up(PlayerControl::TAKE)) {
    onTake.Invoke(false);
    onSell.Invoke(false);
  }
  if (down(PlayerControl::DROP)) onDrop.Invoke();
  if (down(PlayerControl::CLOSE)) onClose.Invoke();
  if (down(PlayerControl::THROW)) onThrow.Invoke();
  if (down(PlayerControl::APPROVE_CHECKOUT)) onApproveCheckout.Invoke();
  // Laptops have no keypad: Return finishes the day too, unless it is confirming typed text.
  tw::UICanvas* ui = tw::UICanvas::Current();
  bool typing = ui && ui->HasTextFocus();
  if (down(PlayerControl::FINISH_DAY) || (input->GetKeyDown(tw::KeyCode::RETURN) && !typing)) onFinishDay.Invoke();
}

void PlayerInteraction::HandleRotate(float dt) {
  tw::Input* input = tw::Input::Current();
  if (!input) return;
  if (Pause()) {
    m_RotateDirection = 0;
    return;
  }
  // One key (or button) turns clockwise, the other the other way; the one pressed last repeats.
  const PlayerControl clockwise = PlayerControl::ROTATE_CLOCKWISE;
  const PlayerControl counter = PlayerControl::ROTATE_COUNTER_CLOCKWISE;
  if (ControlDown(*input, clockwise) || ControlDown(*input, counter)) {
    m_RotateDirection = ControlDown(*input, clockwise) ? 1 : -1;
    m_RotateTimer = m_RotateRepeatInterval;
    onRotate.Invoke(m_RotateDirection > 0);
  } else if (m_RotateDirection != 0) {
    PlayerControl held = m_RotateDirection > 0 ? clockwise : counter;
    if (!ControlHeld(*input, held) || ControlUp(*input, held)) {
      m_RotateDirection = 0;
    } else {
      m_RotateTimer -= dt;
      while (m_RotateTimer <= 1e-5f) {
        m_RotateTimer += std::max(m_RotateRepeatInterval, 0.01f);
        onRotate.Invoke(m_RotateDirection > 0);
      }
    }
  }
  float scroll = input->ScrollDelta();
  if (scroll != 0) onRotate.Invoke(scroll > 0);
}

}  // namespace tillwick
