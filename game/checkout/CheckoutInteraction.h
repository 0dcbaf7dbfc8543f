#pragma once
// The player's mode at a checkout. Held, the checkout is moved like any fixture (place, rotate,
// pack into its box); used, the player stands behind the counter in the checkout's own view
// until Cancel. Customers hear from it when their checkout closes or is packed away.
#include "engine/runtime/Event.h"
#include "engine/runtime/Handle.h"
#include "game/furniture/FixtureMovingInteraction.h"

namespace tillwick {

class Checkout;

class CheckoutInteraction : public FixtureMovingInteraction {
 public:
  tw::Event<Checkout*> onCheckoutClosed;
  tw::Event<Checkout*> onCheckoutBoxed;

  // The player's mode, when the player is in the scene.
  static CheckoutInteraction* Current() { return s_Current; }
  static CheckoutInteraction* Instance() { return s_Current; }

  void SetInteractable(IInteractable* interactable) override;
  Checkout* CurrentCheckout() const { return m_Checkout.Get(); }
  bool Operating() const { return m_Operating; }
  // A checkout's state moved on; only the one the player operates matters here.
  void CheckoutStateChanged(Checkout* checkout);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  tw::Component* Fixture() const override;
  FurniturePlacingMode* PlacingModeOf() const override;
  int FixtureFurnitureID() const override;
  void OnStartedMoving() override;
  void OnPlaced() override;
  void OnPacked() override;

 private:
  void OnCancel();
  void OperatingHints();

  tw::Handle<Checkout> m_Checkout;
  bool m_Operating = false;
  static inline CheckoutInteraction* s_Current = nullptr;
};

}  // namespace tillwick
