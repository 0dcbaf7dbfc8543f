/*
 * Runs the player's interaction with a checkout in one of two modes: operating it, or moving it as
 * a fixture. SetInteractable has to supply the checkout before OnEnable, which picks the mode from
 * whether the checkout is in interaction. The moving mode is left to the base class, which gets
 * the checkout through the overrides at the end.
 */
#include "game/checkout/CheckoutInteraction.h"

#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutManager.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerInteraction.h"

namespace tillwick {

void CheckoutInteraction::Awake() {
  Type = InteractactableType::CHECKOUT;
  s_Current = this;
}

void CheckoutInteraction::OnDestroy() {
  // An instance that has taken over in the meantime stays registered.
  if (s_Current == this) s_Current = nullptr;
}

void CheckoutInteraction::SetInteractable(IInteractable* interactable) {
  Interaction::SetInteractable(interactable);
  // Anything other than a checkout casts to null, and OnEnable then falls back to the moving mode.
  m_Checkout = tw::Handle<Checkout>::InWorld(dynamic_cast<Checkout*>(interactable));
}

void CheckoutInteraction::OnEnable() {
  Checkout* checkout = m_Checkout.Get();
  // Remembered rather than asked again, so that OnDisable undoes the same branch even if the
  // checkout's interaction has ended by then.
  m_Operating = checkout && checkout->InInteraction();
  if (!m_Operating) {
    FixtureMovingInteraction::OnEnable();
    return;
  }
  if (PlayerInteraction* p = PlayerInteraction::Instance()) p->onCancel.Add(this, &CheckoutInteraction::OnCancel);
  OperatingHints();
}

void CheckoutInteraction::OnDisable() {
  if (!m_Operating) {
    FixtureMovingInteraction::OnDisable();
    return;
  }
  if (PlayerInteraction* p = PlayerInteraction::Instance()) p->onCancel.RemoveAll(this);
  // Reached also when the interaction ends without a cancel. After OnCancel the checkout has
  // already been told to stop, so its flag is checked first.
  if (Checkout* checkout = m_Checkout.Get(); checkout && checkout->InInteraction()) checkout->StopInteraction();
  m_Operating = false;
}

void CheckoutInteraction::OperatingHints() {
  if (InteractionHintsManager* hints = InteractionHintsManager::Instance()) {
    hints->Clear();
    hints->AddHint("Cancel", "Back");
  }
}

void CheckoutInteraction::OnCancel() {
  if (Checkout* checkout = m_Checkout.Get()) checkout->StopInteraction();
  End();
}

void CheckoutInteraction::CheckoutStateChanged(Checkout* checkout) {
  // Hints are redrawn only for the checkout being operated; changes at other counters are ignored.
  if (!m_Operating || !checkout || checkout != m_Checkout.Get()) return;
  OperatingHints();
}

tw::Component* CheckoutInteraction::Fixture() const { return m_Checkout.Get(); }

FurniturePlacingMode* CheckoutInteraction::PlacingModeOf() const {
  Checkout* checkout = m_Checkout.Get();
  return checkout ? checkout->PlacingMode() : nullptr;
}

int CheckoutInteraction::FixtureFurnitureID() const { return m_Checkout.Get() ? m_Checkout.Get()->ID() : -1; }

void CheckoutInteraction::OnStartedMoving() { m_Checkout.Get()->StartPlacingMode(); }

void CheckoutInteraction::OnPlaced() {
  Checkout* checkout = m_Checkout.Get();
  // A checkout fresh out of its box joins the store here; a moved one is already listed.
  if (CheckoutManager* manager = CheckoutManager::Instance()) manager->AddCheckout(checkout);
  checkout->PlaceCheckout();
}

// Packed: its cashier goes home, its customers look elsewhere, it shrinks away, and a cashier
// who was seated is offered another checkout.
void CheckoutInteraction::OnPacked() {
  Checkout* checkout = m_Checkout.Get();
  checkout->BoxUp();
  // Listeners are called before Despawn, while the checkout can still be used. The cashier is
  // offered a place only after it.
  onCheckoutBoxed.Invoke(checkout);
  checkout->Despawn();
  if (CheckoutManager* manager = CheckoutManager::Instance()) manager->AddOrMoveCashier(nullptr);
}

}  // namespace tillwick
