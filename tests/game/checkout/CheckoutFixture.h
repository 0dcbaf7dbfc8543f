#pragma once
// "Main Scene" with the tutorial done, so the checkout takes the player's uses, and helpers to
// reach the default checkout, put a cart on its belt and land the units.
#include <gtest/gtest.h>

#include <vector>

#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutBelt.h"
#include "game/checkout/CheckoutManager.h"
#include "game/checkout/CheckoutScreen.h"
#include "game/stock/Product.h"
#include "game/ui/OnboardingManager.h"
#include "tests/game/furniture/FurnitureFixture.h"

namespace tillwick::test {

class CheckoutSceneTest : public FurnitureSceneTest {
 protected:
  void SetUp() override {
    FurnitureSceneTest::SetUp();
    if (OnboardingManager* onboarding = OnboardingManager::Instance()) onboarding->SetStep(IOnboarding::StepCount);
    FindCheckout();
  }
  void FindCheckout() {
    checkouts = CheckoutManager::Instance();
    ASSERT_NE(checkouts, nullptr);
    ASSERT_EQ(checkouts->Checkouts().size(), 1u);
    checkout = checkouts->Checkouts()[0];
    belt = checkout->Belt();
    ASSERT_NE(belt, nullptr);
  }
  static ItemQuantity Cart(std::initializer_list<std::tuple<int, int, float>> lines) {
    ItemQuantity cart;
    for (auto [id, count, price] : lines) {
      cart.Products[id] = count;
      cart.ProductPrice[id] = price;
    }
    return cart;
  }
  // The units on the belt, landed.
  std::vector<Product*> Land(CheckoutBelt* on = nullptr) {
    Seconds(CheckoutBelt::kGrowDelay + CheckoutBelt::kJumpTime + 0.1f);
    return (on ? on : belt)->Products();
  }
  // Checkouts standing in the world (not pooled, not shrinking away).
  int CheckoutsInWorld() {
    int n = 0;
    for (Checkout* c : GetScene().FindObjectsOfType<Checkout>())
      if (c->GetGameObject()->ActiveInHierarchy()) ++n;
    return n;
  }

  CheckoutManager* checkouts = nullptr;
  Checkout* checkout = nullptr;
  CheckoutBelt* belt = nullptr;
};

}  // namespace tillwick::test
